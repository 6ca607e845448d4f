/*
 * Counts the photos whose recorded position would reach the published album and tells the user in
 * the wording that fits the current mode. TellOfLocations drives the rest: it compares the photo
 * list with the one kept in album.LocationToldFor, has the files counted, shows one of three
 * texts, and may switch album.WebCopies on.
 */
#include "generate/location_notice.h"

#include "collect/photo_location.h"
#include "generate/album_layout.h"
#include "platform/desktop/messages.h"
#include "state/album_state.h"

namespace {

// The photos go into the album as they are unless the keep mode makes web copies.
bool PhotosPublishedAsTheyAre(const AlbumState& album) {
    return !album.KeepSourceFolder || !album.WebCopies;
}

// A photo counts once, whether the position is in the picture, in its thumbnail or in both.
bool LocationPublished(const AlbumState& album, int k) {
    if (PhotosPublishedAsTheyAre(album) && RecordsLocation(album.ImagePaths[k]))
        return true;
    return !album.NoThumbnails && RecordsLocation(album.ThumbPaths[k]);
}

// Has no full stop, since each message goes on from here with its own punctuation.
QString Located(int located, int photos) {
    return QStringLiteral("В %1 из %2 фото записано место съёмки (координаты GPS)")
        .arg(located)
        .arg(photos);
}

} // namespace

int PhotosPublishingLocation(const AlbumState& album) {
    int located = 0;
    for (int k = 1; k <= album.PhotoCount; ++k) {
        if (LocationPublished(album, k))
            ++located;
    }
    return located;
}

QString LocationQuestion(int located, int photos) {
    return Located(located, photos) +
           QStringLiteral(", и альбом покажет его каждому, кто откроет эти фото. Уменьшить "
                          "фотографии для WEB? Уменьшенные копии делаются без места съёмки.");
}

QString LocationInPlaceMessage(int located, int photos) {
    return Located(located, photos) +
           QStringLiteral(". Альбом делается из самих фото, поэтому место съёмки останется в "
                          "опубликованных фото. Чтобы его не публиковать, оставьте исходную "
                          "папку без изменений и уменьшите фотографии для WEB.");
}

QString LocationInThumbnailsMessage(int located, int photos) {
    return Located(located, photos) +
           QStringLiteral(" или в их миниатюрах. Миниатюры копируются в альбом как есть, и "
                          "место съёмки останется в них.");
}

bool TellOfLocations(AlbumState& album) {
    const QStringList photos = AlbumPhotoPaths(album);
    if (photos.isEmpty() || photos == album.LocationToldFor)
        return false;
    const int located = PhotosPublishingLocation(album);
    if (located == 0)
        return false;
    // Kept before the dialog opens, so the same list is not raised again whatever the answer. A
    // count of zero has returned above without keeping it, so the next call counts again.
    album.LocationToldFor = photos;
    const int count = album.PhotoCount;
    if (!album.KeepSourceFolder) {
        ShowMessage(LocationInPlaceMessage(located, count));
        return true;
    }
    // Photos go out as web copies here, so whatever was counted came from the thumbnails.
    if (album.WebCopies) {
        ShowMessage(LocationInThumbnailsMessage(located, count));
        return true;
    }
    if (AskYesNo(LocationQuestion(located, count), ProgramTitle, EscapeGives::No))
        album.WebCopies = true;
    return true;
}
