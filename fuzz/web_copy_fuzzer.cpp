// libFuzzer's entry: any bytes that begin as a JPEG, written to a file and
// made into a web copy as a build makes one of a photo: the decode with its
// bounds, the resampling and the encode must never read or write outside
// their buffers nor hit undefined behaviour, and must give a copy or a reason.
#include "generate/web_copy.h"
#include "jpeg/jpeg_segments.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// Frames of up to a megapixel keep the runs at hundreds a second; a larger
// frame takes the same paths, only more slowly.
constexpr qint64 FuzzPixels = 1024 * 1024;

QString PhotoPath;

bool SmallFrame(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* at = data + 2;
    const std::uint8_t* end = data + size;
    while (const std::optional<JpegSegment> segment = NextJpegSegment(at, end)) {
        if (IsFrameMarker(segment->marker))
            return segment->end - segment->body >= 5 &&
                   qint64(Big16(segment->body + 1)) * Big16(segment->body + 3) <= FuzzPixels;
        if (segment->marker == 0xDA || segment->marker == 0xD9)
            break;
        at = segment->end;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    static QTemporaryDir folder;
    PhotoPath = folder.filePath(QStringLiteral("photo.jpg"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Other kinds of picture go to the toolkit's own readers.
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8 || !SmallFrame(data, size))
        return 0;
    QFile file(PhotoPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        __builtin_trap();
    file.close();
    const WebCopy copy = MakeWebCopy(PhotoPath, WebCopyShape::Fitted, Qt::white);
    if (copy.jpeg.isEmpty() == copy.problem.isEmpty())
        __builtin_trap(); // a copy or a reason, never both nor neither
    return 0;
}
