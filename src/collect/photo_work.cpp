/*
 * Takes a snapshot of the photo order and texts, and puts it back when the same photos are
 * collected again. Restoring goes through MovePhotoTo, so each photo's thumbnail and current texts
 * travel with it.
 */
#include "collect/photo_work.h"

#include "collect/photo_order.h"

#include <algorithm>

namespace {

// The places there are; a record may claim more than it can hold.
int PlaceCount(const AlbumState& album) {
    return qBound(0, int(album.PhotoCount), MaxPhotos);
}

// The file name setting counts only while the album has no thumbnails.
bool TextsFromFileNames(const AlbumState& album) {
    return album.UseFileNames && album.NoThumbnails;
}

QStringList ImagePathsOf(const AlbumState& album) {
    QStringList paths;
    for (int k = 1; k <= PlaceCount(album); ++k)
        paths.append(album.ImagePaths[k]);
    return paths;
}

} // namespace

PhotoWork TakePhotoWork(const AlbumState& album) {
    PhotoWork work{album.SourceFolder, ImagePathsOf(album), {}, {}, TextsFromFileNames(album)};
    for (int k = 1; k <= PlaceCount(album); ++k) {
        work.titles.append(album.PhotoTitles[k]);
        work.comments.append(album.PhotoComments[k]);
    }
    return work;
}

bool RestorePhotoWork(AlbumState& album, const PhotoWork& work) {
    QStringList now = ImagePathsOf(album);
    QStringList then = work.imagePaths;
    // Sorted copies compare the photos regardless of order; equal lists also guarantee equal
    // length, which keeps the indexes into the work valid below.
    std::sort(now.begin(), now.end());
    std::sort(then.begin(), then.end());
    if (work.sourceFolder != album.SourceFolder || now.isEmpty() || now != then)
        return false;
    const bool withTexts = work.textsFromFileNames == TextsFromFileNames(album);
    for (int k = 1; k <= PlaceCount(album); ++k) {
        const qsizetype i = k - 1;
        // Places before k are already settled, so the search starts at k. With A B C now and C A B
        // wanted, C moves from 3 to 1 and the rest already fits.
        for (int j = k; j <= PlaceCount(album); ++j) {
            if (album.ImagePaths[j] == work.imagePaths[i]) {
                MovePhotoTo(album, j, k);
                break;
            }
        }
        // Texts are written after the move, which would otherwise carry them off to another place.
        if (withTexts) {
            album.PhotoTitles[k] = work.titles[i];
            album.PhotoComments[k] = work.comments[i];
        }
    }
    return true;
}

void ForgetPhotoTexts(AlbumState& album) {
    album.PhotoTitles.fill(QString());
    album.PhotoComments.fill(QString());
}
