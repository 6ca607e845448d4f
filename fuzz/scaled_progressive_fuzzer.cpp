// libFuzzer's entry: any bytes through the progressive decode at a reduced
// scale that the web copies use, at each of its scales, for the size the
// frame claims: it must never read or write outside its buffers nor hit
// undefined behaviour, and gives every row or none.
#include "fuzz_frames.h"
#include "jpeg/jpeg_bounds.h"
#include "jpeg/scaled_progressive_jpeg.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const QSize frame = ClaimedFrame(data, size);
    if (frame.isEmpty() || !QuickToFuzz(data, size, frame))
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(JpegDecodeSeconds);
    for (const int eighths : {1, 2, 4}) {
        const QSize scaled((frame.width() * eighths + 7) / 8, (frame.height() * eighths + 7) / 8);
        int rows = 0;
        const auto row = [&](const uchar* samples) {
            // Every byte of the row is read, so that the sanitizers see one short.
            volatile uchar sum = 0;
            for (int x = 0; x < 3 * scaled.width(); ++x)
                sum = uchar(sum + samples[x]);
            ++rows;
        };
        ScaledDecodeEnd end = ScaledDecodeEnd::Corrupt;
        if (eighths == 4) {
            // As the web copies read a photo: a window at a time, here of a
            // few bytes a read, so that every boundary falls somewhere.
            std::size_t at = 0;
            JpegWindow file(
                [&](std::uint8_t* into, std::size_t most) {
                    const std::size_t some = std::min({most, size - at, 1 + at % 7});
                    std::memcpy(into, data + at, some);
                    at += some;
                    return some;
                },
                [&] {
                    at = 0;
                    return true;
                });
            end = DecodeScaledProgressiveJpeg(file, eighths, scaled, later, row);
        } else {
            end = DecodeScaledProgressiveJpeg(bytes, eighths, scaled, later, row);
        }
        const bool given = end == ScaledDecodeEnd::Whole || end == ScaledDecodeEnd::CutShort;
        if (rows != (given ? scaled.height() : 0))
            __builtin_trap(); // every row or none
    }
    return 0;
}
