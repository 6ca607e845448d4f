// libFuzzer's entry: any bytes through the hand-written JPEG readers of the
// previews, the progressive decoder and the header's outline, which must
// never read or write outside their buffers nor hit undefined behaviour.
#include "preview/jpeg_outline.h"
#include "preview/preview_decode.h"
#include "preview/preview_progressive_jpeg.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

// Frames of up to a megabyte keep the runs at thousands a second; a larger
// budget takes the same paths, only more slowly.
constexpr qint64 FuzzBytes = 1024 * 1024;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QImage> picture =
        DecodeProgressiveJpegEighth(bytes, PreviewPixelBudget, FuzzBytes);
    if (picture && picture->isNull())
        __builtin_trap(); // a picture is given whole or not at all
    QByteArray copy = bytes.toByteArray();
    QBuffer file(&copy);
    file.open(QIODevice::ReadOnly);
    qsizetype covered = 0;
    for (const auto& [start, length] : OutlineOfJpeg(file).withoutMetadata) {
        if (start < covered || length <= 0 || start + length > copy.size())
            __builtin_trap(); // the pieces are the file's, in order, each once
        covered = start + length;
    }
    return 0;
}
