#include "generate/web_copy_border.h"

#include "generate/web_copy.h"
#include "generate/web_copy_mark.h"
#include "jpeg/jpeg_bounds.h"
#include "jpeg/jpeg_scans.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/file_reading.h"
#include "state/album_state.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegion>

namespace {

// No web copy comes near this size.
constexpr qint64 CopySizeLimit = 64 * 1024 * 1024;

} // namespace

std::optional<QByteArray> RecolouredWebCopy(const QByteArray& jpeg, QColor to) {
    const std::optional<WebCopyMark> mark = WebCopyMarkOf(jpeg);
    if (!mark || mark->background == to)
        return std::nullopt;
    // The mark can be copied into any file: the toolkit's decoder is given
    // none of too many scans.
    QBuffer file;
    file.setData(jpeg);
    if (!file.open(QIODevice::ReadOnly) || ScansOfJpeg(file, JpegScanLimit) > JpegScanLimit)
        return std::nullopt;
    QImage picture = QImage::fromData(jpeg, "JPEG");
    if (picture.size() != WebCopyBox || !FramesPhoto(*mark, picture.size()))
        return std::nullopt;
    picture = picture.convertToFormat(QImage::Format_RGB888);
    QPainter painter(&picture);
    painter.setClipRegion(QRegion(picture.rect()).subtracted(mark->photo));
    painter.fillRect(picture.rect(), to);
    painter.end();
    return EncodedWebCopy(picture, {mark->photo, to});
}

std::optional<QColor> WebCopyFrameColour(const AlbumState& album) {
    if (!album.OpenedAlbum || !album.NoThumbnails)
        return std::nullopt;
    return QColor(album.BackRed, album.BackGreen, album.BackBlue);
}

FileResult RecolourWebCopyBorders(const AlbumState& album, const QStringList& photos) {
    const std::optional<QColor> colour = WebCopyFrameColour(album);
    if (!colour)
        return std::nullopt;
    for (const QString& path : photos) {
        // The mark is in the first bytes: a photo of the user's is not read on.
        const std::optional<WebCopyMark> mark = WebCopyMarkOfFile(path);
        if (!mark || mark->background == *colour)
            continue;
        const std::optional<QByteArray> bytes = ReadSmallFile(path, CopySizeLimit);
        if (!bytes)
            continue;
        // Replaced whole, never in part: a crash leaves the old copy or the new.
        if (const std::optional<QByteArray> recoloured = RecolouredWebCopy(*bytes, *colour)) {
            if (FileResult failure = WriteFileDurably(
                    path, *recoloured, QStringLiteral("Не удалось записать фотографию")))
                return failure;
        }
    }
    return std::nullopt;
}
