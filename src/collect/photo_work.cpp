/*
 * Saves the order and texts of an album's photos as lists, and puts them back when the same photos
 * return. The lists count from 0 while the record's places count from 1, hence the shift by one.
 */
#include "collect/photo_work.h"

#include "collect/file_name_texts.h"
#include "collect/photo_order.h"

#include <algorithm>

namespace {

// The places there are; a record may claim more than it can hold.
int PlaceCount(const AlbumState& album) {
    return qBound(0, int(album.PhotoCount), MaxPhotos);
}

QStringList ImagePathsOf(const AlbumState& album) {
    QStringList paths;
    for (int k = 1; k <= PlaceCount(album); ++k)
        paths.append(album.ImagePaths[k]);
    return paths;
}

} // namespace

PhotoWork TakePhotoWork(const AlbumState& album) {
    PhotoWork work{album.SourceFolder,           ImagePathsOf(album), {}, {}, {},
                   TextsComeFromFileNames(album)};
    for (int k = 1; k <= PlaceCount(album); ++k) {
        work.titles.append(album.PhotoTitles[k]);
        work.comments.append(album.PhotoComments[k]);
        work.ordinalTitles.append(album.OrdinalTitles[k]);
    }
    return work;
}

bool RestorePhotoWork(AlbumState& album, const PhotoWork& work) {
    QStringList now = ImagePathsOf(album);
    QStringList then = work.imagePaths;
    // Sorted copies compare equal whatever the order, and a path listed twice must occur twice in
    // both. Equality also makes the place count match the saved paths, which keeps index i in
    // range below.
    std::sort(now.begin(), now.end());
    std::sort(then.begin(), then.end());
    if (work.sourceFolder != album.SourceFolder || now.isEmpty() || now != then)
        return false;
    const bool withTexts = work.textsFromFileNames == TextsComeFromFileNames(album);
    for (int k = 1; k <= PlaceCount(album); ++k) {
        const qsizetype i = k - 1;
        // Places before k are settled, so the search starts at k; moving the photo from j to k
        // pushes only the later ones back.
        for (int j = k; j <= PlaceCount(album); ++j) {
            if (album.ImagePaths[j] == work.imagePaths[i]) {
                MovePhotoTo(album, j, k);
                break;
            }
        }
        // Written after the move, which brings along the photo's present texts; these stay when
        // withTexts is false.
        if (withTexts) {
            album.PhotoTitles[k] = work.titles[i];
            album.PhotoComments[k] = work.comments[i];
            album.OrdinalTitles[k] = work.ordinalTitles[i];
        }
    }
    return true;
}

void ForgetPhotoTexts(AlbumState& album) {
    album.PhotoTitles.fill(QString());
    album.PhotoComments.fill(QString());
    // A flag left set would make the next move write an ordinal word into the emptied title.
    album.OrdinalTitles.fill(false);
}
