#include "collect/thumbnail_pairing.h"

#include "collect/source_folder.h"
#include "platform/folder_listing.h"
#include "platform/messages.h"
#include "state/album_state.h"

#include <utility>

namespace {

const QString TooManyImagesMessage =
    QStringLiteral("Программа может обработать для WEB только 40 изображений");
const QString TooManyThumbnailsMessage =
    QStringLiteral("Программа может обработать для WEB только 40 миниатюр");

// A thumbnail carries "-m" just before the first point of its name. Short
// names, and names whose first point leaves no two characters before it,
// are main images.
bool IsThumbnailName(const QString& name) {
    if (name.size() < 7)
        return false;
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    return point >= 2 && QStringView(name).mid(point - 2, 2) == QLatin1String("-m");
}

// The extension is dropped before comparing, so its letter case does not matter.
bool BelongsTo(const QString& thumbPath, const QString& imagePath) {
    const QStringView thumb = QStringView(thumbPath).chopped(4);
    const QStringView image = QStringView(imagePath).chopped(4);
    return thumb.size() == image.size() + 2 && thumb.startsWith(image) &&
           thumb.endsWith(QLatin1String("-m"));
}

void PairThumbnails() {
    for (int i = 1; i <= Album.PhotoCount; ++i) {
        for (int j = 1; j <= Album.PhotoCount; ++j) {
            if (BelongsTo(Album.ThumbPaths[j], Album.ImagePaths[i]))
                std::swap(Album.ThumbPaths[i], Album.ThumbPaths[j]);
        }
    }
}

// Every photo needs its own thumbnail in its slot; otherwise the album would
// show another photo's thumbnail for it.
bool EveryPhotoHasItsThumbnail() {
    if (Album.PhotoCount == 0)
        return false;
    for (int k = 1; k <= Album.PhotoCount; ++k) {
        if (!BelongsTo(Album.ThumbPaths[k], Album.ImagePaths[k]))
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
                // The thumbnails stay unpaired here; the box stays ticked only
                // when they happen to stand in their photos' order already.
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
