#include "preview/preview_decode.h"

#include "jpeg/jpeg_bounds.h"
#include "jpeg/jpeg_scans.h"
#include "platform/disk/read_file.h"
#include "preview/jpeg_outline.h"
#include "preview/pieced_device.h"
#include "preview/preview_progressive_jpeg.h"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>
#include <QTransform>

namespace {

void LimitAllocations() {
    static const bool limited = [] {
        QImageReader::setAllocationLimit(int(PreviewDecodeBytes / (1024 * 1024)));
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

// The picture as stored, not yet turned, or none when the toolkit's decode
// would hold more than the budget and the DC scans cannot stand in for it.
QImage Decode(QImageReader& reader, QFile& file, const JpegOutline& outline, QSize stored,
              QSize storedBox) {
    const bool tooLarge = outline.coefficientBytes > PreviewDecodeBytes;
    const bool eighthFills =
        stored.width() / 8 >= storedBox.width() && stored.height() / 8 >= storedBox.height();
    if (IsProgressiveFrame(outline.frameMarker) && (eighthFills || tooLarge)) {
        // Read, not mapped: a file that another program cuts short meanwhile
        // would end the process with a bus error.
        file.seek(0);
        const std::optional<QImage> eighth =
            DecodeProgressiveJpegEighth(file.readAll(), PreviewPixelBudget, PreviewDecodeBytes);
        if (eighth)
            return *eighth;
    }
    if (tooLarge)
        return {};
    reader.setAutoTransform(false);
    reader.setScaledSize(storedBox);
    return reader.read();
}

} // namespace

QImage DecodePreview(const QString& path, QSize box) {
    if (path.isEmpty() || box.isEmpty())
        return {};
    LimitAllocations();
    // Opened by the name's own bytes, which the toolkit's own open would
    // not reach for every name.
    QFile file;
    if (!OpenForReading(path, file))
        return {};
    // The toolkit reads a JPEG's metadata whole, megabytes of it in some
    // files, and keeps it as long as the decode: it gets the file without.
    const JpegOutline outline = OutlineOfJpeg(file);
    // The toolkit's decoder takes every scan it finds, and each goes through
    // the whole frame: a file of too many is not shown. A single scan is all
    // that libjpeg reads of a file that is not multi-scan.
    if (outline.multiScan && ScansOfJpeg(file, JpegScanLimit) > JpegScanLimit)
        return {};
    PiecedDevice device(file, outline.withoutMetadata);
    QImageReader reader(&device);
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
    QImage picture = Decode(reader, file, outline, stored, storedBox);
    if (picture.isNull())
        return picture;
    picture = Oriented(picture, turn);
    if (picture.size() == fitted)
        return picture;
    return picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
