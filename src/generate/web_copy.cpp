#include "generate/web_copy.h"

#include "generate/web_copy_decode.h"
#include "platform/disk/read_file.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QTransform>

#include <cstring>
#include <optional>

namespace {

constexpr int WebCopyQuality = 85;

QImage Upright(const QImage& picture, QImageIOHandler::Transformations turn) {
    if (turn == QImageIOHandler::TransformationNone)
        return picture;
    // The flips come before the quarter turn, as EXIF orders them.
    QImage upright = picture.mirrored(turn & QImageIOHandler::TransformationMirror,
                                      turn & QImageIOHandler::TransformationFlip);
    if (QuarterTurned(turn))
        upright = upright.transformed(QTransform().rotate(90));
    return upright;
}

// Web pages take untagged pictures for sRGB: a photo in another space is
// converted, and the copy carries no profile.
QImage InSrgb(QImage picture, const QColorSpace& space) {
    if (space.isValid() && space != QColorSpace(QColorSpace::SRgb)) {
        picture = picture.convertToFormat(QImage::Format_RGB32);
        picture.setColorSpace(space);
        picture.convertToColorSpace(QColorSpace::SRgb);
    }
    picture.setColorSpace(QColorSpace());
    return picture;
}

// Where a photo of this size lies in its framed copy: in the box's middle.
QRect FramedArea(QSize photo) {
    return {QPoint((WebCopyBox.width() - photo.width()) / 2,
                   (WebCopyBox.height() - photo.height()) / 2),
            photo};
}

QImage Framed(const QImage& picture, QColor background) {
    const QImage photo = picture.convertToFormat(QImage::Format_RGB888);
    QImage page(WebCopyBox, QImage::Format_RGB888);
    page.fill(background);
    const QRect area = FramedArea(photo.size());
    for (int y = 0; y < photo.height(); ++y)
        std::memcpy(page.scanLine(area.top() + y) + 3 * area.left(), photo.constScanLine(y),
                    size_t(photo.width()) * 3);
    return page;
}

// A copy that fills the box of one of the program's own framed copies keeps
// that copy's frame, and its frame's colour, so that the frame is recoloured
// as the copy's would be.
WebCopyMark CopyMark(const QString& path, const WebCopyMark& mark) {
    if (mark.photo != QRect(QPoint(0, 0), WebCopyBox))
        return mark;
    const std::optional<WebCopyMark> source = WebCopyMarkOfFile(path);
    return source && source->photo != mark.photo ? *source : mark;
}

WebCopy MakeWebCopyOnce(const QString& path, WebCopyShape shape, QColor background) {
    const DecodedPhoto decoded = DecodeForWebCopy(path, shape);
    if (!decoded.problem.isEmpty())
        return {{}, decoded.problem};
    const QImage photo = InSrgb(Upright(decoded.photo, decoded.turn), decoded.space);
    const bool framed = shape == WebCopyShape::Framed;
    const QImage copy = framed ? Framed(photo, background) : photo;
    const QRect area = framed ? FramedArea(photo.size()) : photo.rect();
    QByteArray jpeg = EncodedWebCopy(copy, CopyMark(path, {area, background}));
    if (jpeg.isEmpty())
        return {{}, QStringLiteral("копию фотографии не удалось закодировать")};
    return {jpeg, {}};
}

} // namespace

WebCopy MakeWebCopy(const QString& path, WebCopyShape shape, QColor background) {
    // A copy of a photo that another program wrote to meanwhile would mix two
    // pictures: it is made once more, and not at all when the photo changes
    // again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const std::optional<FileStamp> before = StampOf(path);
        WebCopy copy = MakeWebCopyOnce(path, shape, background);
        if (!before || before == StampOf(path))
            return copy;
    }
    return {{},
            QStringLiteral("файл менялся, пока его читали: другая программа записывает в него. "
                           "Дождитесь, пока она закончит")};
}

QByteArray EncodedWebCopy(const QImage& picture, const WebCopyMark& mark) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(WebCopyQuality);
    writer.setOptimizedWrite(true);
    if (!writer.write(picture))
        return {};
    return WithWebCopyMark(bytes, mark);
}
