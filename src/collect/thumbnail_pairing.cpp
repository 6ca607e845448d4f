#include "collect/thumbnail_pairing.h"

#include "collect/thumbnail_names.h"
#include "platform/desktop/messages.h"
#include "state/album_state.h"

#include <utility>

namespace {

const QString TooManyImagesMessage =
    QStringLiteral("Программа может обработать для WEB только 40 изображений");
const QString TooManyThumbnailsMessage =
    QStringLiteral("Программа может обработать для WEB только 40 миниатюр");

// Brings each photo's own thumbnail into the photo's slot. Slots below I hold
// earlier photos' thumbnails already, so the search starts at I; it runs over
// every thumbnail found, which can be more than the photos when the scan
// stopped at the 41st thumbnail.
void PairThumbnails(AlbumState& album) {
    for (int i = 1; i <= album.PhotoCount && i <= album.ThumbCount; ++i) {
        for (int j = i; j <= album.ThumbCount; ++j) {
            if (IsOwnThumbnail(album.ImagePaths[i], album.ThumbPaths[j])) {
                std::swap(album.ThumbPaths[i], album.ThumbPaths[j]);
                break;
            }
        }
    }
}

// Every photo needs its own thumbnail in its slot; otherwise the album would
// show another photo's thumbnail for it.
bool EveryPhotoHasItsThumbnail(const AlbumState& album) {
    if (album.PhotoCount == 0)
        return false;
    for (int k = 1; k <= album.PhotoCount; ++k) {
        if (k > album.ThumbCount || !IsOwnThumbnail(album.ImagePaths[k], album.ThumbPaths[k]))
            return false;
    }
    return true;
}

// Shows the mismatch and leaves the album without thumbnails; the box is unticked.
bool ReportMismatch(AlbumState& album) {
    ShowMessage(QStringLiteral("Проверьте наличие миниатюр и их соответствие главным изображениям "
                               "в выбранной папке. Найдено: ") +
                QLatin1Char(' ') + QString::number(album.PhotoCount) + QStringLiteral(" - ") +
                QLatin1Char(' ') + QString::number(album.ThumbCount));
    album.NoThumbnails = true;
    return false;
}

} // namespace

bool ThumbnailScan(AlbumState& album, bool ticked) {
    if (!ticked) {
        album.NoThumbnails = true;
        return false;
    }
    album.NoThumbnails = false;
    album.PhotoCount = 0;
    album.ThumbCount = 0;
    for (const QString& name : album.FolderPhotoNames) {
        if (IsThumbnailName(name)) {
            if (album.ThumbCount == MaxPhotos) {
                ShowMessage(TooManyThumbnailsMessage);
                // The photos found so far keep the box ticked when each has
                // its own thumbnail among the first 40.
                PairThumbnails(album);
                return EveryPhotoHasItsThumbnail(album) ? true : ReportMismatch(album);
            }
            ++album.ThumbCount;
            album.ThumbPaths[album.ThumbCount] = album.SourceFolder + name;
        } else {
            if (album.PhotoCount == MaxPhotos) {
                ShowMessage(TooManyImagesMessage);
                break;
            }
            ++album.PhotoCount;
            album.ImagePaths[album.PhotoCount] = album.SourceFolder + name;
        }
    }
    if (album.ThumbCount != album.PhotoCount || album.PhotoCount == 0)
        return ReportMismatch(album);
    PairThumbnails(album);
    return EveryPhotoHasItsThumbnail(album) ? true : ReportMismatch(album);
}
