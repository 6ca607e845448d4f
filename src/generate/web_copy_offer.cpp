/*
 * Weighs an album's photos and thumbnails as they stand on disk and, past a limit, offers to
 * reduce them. The checks of the settings and of the remembered photo list come first, so the
 * sizes are added up only when a question is still possible.
 */
#include "generate/web_copy_offer.h"

#include "generate/album_layout.h"
#include "platform/desktop/messages.h"
#include "platform/disk/file_items.h"
#include "state/album_state.h"

qint64 CopiedPhotoBytes(const AlbumState& album) {
    qint64 bytes = 0;
    for (qint16 k = 1; k <= album.PhotoCount; ++k) {
        bytes += FileSizeOf(album.ImagePaths[k]);
        if (!album.NoThumbnails)
            bytes += FileSizeOf(album.ThumbPaths[k]);
    }
    return bytes;
}

QString WebCopiesQuestion(qint64 bytes) {
    const qint64 megabyte = 1024 * 1024;
    // One byte past 50 MB shows as 51.
    return QStringLiteral("Фотографии займут в альбоме %1 МБ. Уменьшить их для WEB?")
        .arg((bytes + megabyte - 1) / megabyte);
}

bool OfferWebCopies(AlbumState& album) {
    if (!album.KeepSourceFolder || album.WebCopies)
        return false;
    const QStringList photos = AlbumPhotoPaths(album);
    if (photos == album.WebCopiesAskedFor)
        return false;
    const qint64 bytes = CopiedPhotoBytes(album);
    if (bytes <= WebAlbumLimit)
        return false;
    // Stored before the answer is known, so a No is remembered too.
    album.WebCopiesAskedFor = photos;
    if (AskYesNo(WebCopiesQuestion(bytes), ProgramTitle, EscapeGives::No))
        album.WebCopies = true;
    return true;
}
