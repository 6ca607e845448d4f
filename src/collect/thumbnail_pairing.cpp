#include "collect/thumbnail_pairing.h"

#include "collect/source_folder.h"
#include "collect/thumbnail_names.h"
#include "platform/folder_listing.h"
#include "platform/messages.h"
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
void PairThumbnails() {
    for (int i = 1; i <= Album.PhotoCount && i <= Album.ThumbCount; ++i) {
        for (int j = i; j <= Album.ThumbCount; ++j) {
            if (IsOwnThumbnail(Album.ImagePaths[i], Album.ThumbPaths[j])) {
                std::swap(Album.ThumbPaths[i], Album.ThumbPaths[j]);
                break;
            }
        }
    }
}

// Every photo needs its own thumbnail in its slot; otherwise the album would
// show another photo's thumbnail for it.
bool EveryPhotoHasItsThumbnail() {
    if (Album.PhotoCount == 0)
        return false;
    for (int k = 1; k <= Album.PhotoCount; ++k) {
        if (k > Album.ThumbCount || !IsOwnThumbnail(Album.ImagePaths[k], Album.ThumbPaths[k]))
            return false;
    }
    return true;
}

// Shows the mismatch and leaves the album without thumbnails; the box is unticked.
bool ReportMismatch() {
    ShowMessage(QStringLiteral("Проверьте наличие миниатюр и их соответствие главным изображениям "
                               "в выбранной папке. Найдено: ") +
                QLatin1Char(' ') + QString::number(Album.PhotoCount) + QStringLiteral(" - ") +
                QLatin1Char(' ') + QString::number(Album.ThumbCount));
    Album.NoThumbnails = true;
    return false;
}

} // namespace

bool ThumbnailScan(bool ticked) {
    if (!ticked) {
        Album.NoThumbnails = true;
        return false;
    }
    Album.NoThumbnails = false;
    Album.PhotoCount = 0;
    Album.ThumbCount = 0;
    for (const QString& name : ListFiles(Album.SourceFolder, ImagePattern)) {
        if (IsThumbnailName(name)) {
            if (Album.ThumbCount == MaxPhotos) {
                ShowMessage(TooManyThumbnailsMessage);
                // The photos found so far keep the box ticked when each has
                // its own thumbnail among the first 40.
                PairThumbnails();
                return EveryPhotoHasItsThumbnail() ? true : ReportMismatch();
            }
            ++Album.ThumbCount;
            Album.ThumbPaths[Album.ThumbCount] = Album.SourceFolder + name;
        } else {
            if (Album.PhotoCount == MaxPhotos) {
                ShowMessage(TooManyImagesMessage);
                break;
            }
            ++Album.PhotoCount;
            Album.ImagePaths[Album.PhotoCount] = Album.SourceFolder + name;
        }
    }
    if (Album.ThumbCount != Album.PhotoCount || Album.PhotoCount == 0)
        return ReportMismatch();
    PairThumbnails();
    return EveryPhotoHasItsThumbnail() ? true : ReportMismatch();
}
