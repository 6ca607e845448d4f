// libFuzzer's entry: any bytes through the progressive JPEG decoder, which
// must never read or write outside its buffers nor hit undefined behaviour.
#include "preview/preview_decode.h"
#include "preview/preview_progressive_jpeg.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<QImage> picture = DecodeProgressiveJpegEighth(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
        PreviewPixelBudget, PreviewDecodeBytes);
    if (picture && picture->isNull())
        __builtin_trap(); // a picture is given whole or not at all
    return 0;
}
