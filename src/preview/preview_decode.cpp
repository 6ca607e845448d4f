#include "preview/preview_decode.h"

#include "preview/preview_progressive_jpeg.h"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>
#include <QTransform>

namespace {

// A decode at an eighth of the budget's size fits, nothing much larger:
// 256 megapixels at an eighth are 16 MB in 32 bits.
constexpr int AllocationLimitMegabytes = 32;

void LimitAllocations() {
    static const bool limited = [] {
        QImageReader::setAllocationLimit(AllocationLimitMegabytes);
        return true;
    }();
    Q_UNUSED(limited);
}

QImage Oriented(const QImage& picture, QImageIOHandler::Transformations turn) {
    QImage upright = picture;
    if (turn & QImageIOHandler::TransformationMirror)
        upright.mirror(true, false);
    if (turn & QImageIOHandler::TransformationFlip)
        upright.mirror(false, true);
    if (turn & QImageIOHandler::TransformationRotate90)
        upright = upright.transformed(QTransform().rotate(90));
    return upright;
}

// A progressive JPEG at least eight times the box, through its DC scans alone,
// at an eighth of its size.
QImage DecodeEighth(const QString& path, QSize stored, QSize storedBox) {
    if (stored.width() / 8 < storedBox.width() || stored.height() / 8 < storedBox.height())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    uchar* bytes = file.map(0, file.size());
    if (!bytes)
        return {};
    const std::optional<QImage> eighth =
        DecodeProgressiveJpegEighth(QByteArrayView(bytes, file.size()), PreviewPixelBudget);
    file.unmap(bytes);
    return eighth.value_or(QImage());
}

} // namespace

QImage DecodePreview(const QString& path, QSize box) {
    if (path.isEmpty() || box.isEmpty())
        return {};
    LimitAllocations();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || qint64(stored.width()) * stored.height() > PreviewPixelBudget)
        return {};
    // The size is the stored one; a quarter turn makes its sides swap. The
    // picture keeps its proportions: it is decoded as large as fits the box.
    const QImageIOHandler::Transformations turn = reader.transformation();
    const bool turned = turn & QImageIOHandler::TransformationRotate90;
    const QSize fitted = (turned ? stored.transposed() : stored).scaled(box, Qt::KeepAspectRatio);
    if (fitted.isEmpty())
        return {};
    const QSize storedBox = turned ? fitted.transposed() : fitted;
    QImage picture;
    if (reader.format() == "jpeg")
        picture = DecodeEighth(path, stored, storedBox);
    if (!picture.isNull()) {
        picture = Oriented(picture, turn);
    } else {
        reader.setScaledSize(storedBox);
        picture = reader.read();
    }
    if (picture.isNull() || picture.size() == fitted)
        return picture;
    return picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
