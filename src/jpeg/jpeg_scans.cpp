/*
 * Walks the marker segments through a window over the device, adding one for each start of scan
 * until end of image, the data's end or the limit.
 */
#include "jpeg/jpeg_scans.h"

#include "jpeg/jpeg_window.h"

int ScansOfJpeg(QIODevice& file, int most) {
    JpegWindow window(
        [&](std::uint8_t* into, std::size_t count) {
            const qint64 got = file.read(reinterpret_cast<char*>(into), qint64(count));
            // QIODevice::read gives -1 on an error; as 0 it ends the window's reading.
            return got > 0 ? std::size_t(got) : std::size_t(0);
        },
        [&] { return file.seek(0); });
    const std::uint8_t* at = window.Start();
    if (window.End() - at < 2 || at[0] != 0xFF || at[1] != 0xD8)
        return 0;
    at += 2;
    int scans = 0;
    while (scans <= most) {
        const std::optional<JpegSegment> segment = window.NextSegment(at);
        if (!segment || segment->marker == 0xD9)
            break;
        at = segment->end;
        if (segment->marker == 0xDA)
            ++scans;
    }
    return scans;
}
