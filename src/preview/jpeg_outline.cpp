/*
 * Walks the header segments of a JPEG without decoding the image, collecting the byte ranges that
 * remain once metadata is dropped, the frame's marker and size, and whether the image takes
 * several scans. The walk steps by segment lengths and stops at the first scan or at anything
 * malformed; what follows the last dropped segment is kept as it is. Only for a multi-scan image
 * are the sampling factors turned into the size of its coefficients.
 */
#include "preview/jpeg_outline.h"

#include "jpeg/jpeg_segments.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

// Drops comments and the application segments other than APP0, APP14 and the first APP1 with the
// Exif signature. An APP1 of another kind, such as XMP, leaves exifSeen false, so an Exif segment
// after it is still kept.
bool KeptForTheToolkit(const JpegSegment& segment, bool& exifSeen) {
    const std::uint8_t marker = segment.marker;
    if (marker == 0xFE)
        return false;
    if (marker < 0xE0 || marker > 0xEF || marker == 0xE0 || marker == 0xEE)
        return true;
    if (marker != 0xE1 || exifSeen)
        return false;
    exifSeen = segment.end - segment.body >= 6 && std::memcmp(segment.body, "Exif\0\0", 6) == 0;
    return exifSeen;
}

// The frame header (B.2.2): its size and, for each component, its sampling.
void ReadFrame(const JpegSegment& frame, JpegOutline& outline, std::vector<int>& sampling) {
    const std::uint8_t* body = frame.body;
    if (frame.end - body < 6)
        return;
    outline.height = Big16(body + 1);
    outline.width = Big16(body + 3);
    const int count = body[5];
    if (frame.end - body < 6 + 3 * count)
        return;
    // Three bytes describe a component, the middle one its sampling: 0x21 means 2 across and 1
    // down.
    for (int c = 0; c < count; ++c)
        sampling.push_back(body[6 + 3 * c + 1]);
}

// A 100 x 50 image sampled 0x22, 0x11, 0x11 has MCUs of 16 x 16 pixels, 7 across and 4 down, each
// with 4 + 1 + 1 blocks: 168 blocks of 64 two-byte values, or 21504 bytes.
qint64 CoefficientBytes(const JpegOutline& outline, const std::vector<int>& sampling) {
    int maxAcross = 1;
    int maxDown = 1;
    for (const int factors : sampling) {
        maxAcross = std::max(maxAcross, factors >> 4);
        maxDown = std::max(maxDown, factors & 0x0F);
    }
    const qint64 mcusWide = (outline.width + 8 * maxAcross - 1) / (8 * maxAcross);
    const qint64 mcusHigh = (outline.height + 8 * maxDown - 1) / (8 * maxDown);
    qint64 blocks = 0;
    for (const int factors : sampling)
        blocks += mcusWide * (factors >> 4) * mcusHigh * (factors & 0x0F);
    return blocks * 64 * 2;
}

} // namespace

bool IsProgressiveFrame(std::uint8_t frameMarker) {
    return frameMarker == 0xC2 || frameMarker == 0xC6 || frameMarker == 0xCA || frameMarker == 0xCE;
}

JpegOutline OutlineOfJpeg(QIODevice& file) {
    JpegOutline outline;
    const qint64 size = file.size();
    qint64 keptFrom = 0;
    const auto keepUpTo = [&](qint64 until) {
        if (until > keptFrom)
            outline.withoutMetadata.emplace_back(keptFrom, until - keptFrom);
    };
    std::vector<int> sampling;
    bool exifSeen = false;
    // Each segment's marker and length, read where the one before ends; the
    // header ends at the first scan or at anything that is not a segment.
    qint64 at = 2;
    if (file.seek(0) && file.read(2) == QByteArray("\xFF\xD8", 2)) {
        while (true) {
            if (!file.seek(at))
                break;
            const QByteArray head = file.read(4);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(head.constData());
            if (head.size() < 2 || bytes[0] != 0xFF)
                break;
            // Extra 0xFF bytes may pad a marker; moving on by one makes the last of them its
            // start.
            if (bytes[1] == 0xFF) {
                ++at;
                continue;
            }
            if (IsRestartMarker(bytes[1]) || bytes[1] == 0x01) {
                at += 2;
                continue;
            }
            if (head.size() < 4 || Big16(bytes + 2) < 2 || bytes[1] == 0xD9)
                break;
            // The length counts its own two bytes but not the marker's: at 20 with a length of 16,
            // the segment ends at 38.
            const qint64 end = at + 2 + Big16(bytes + 2);
            if (end > size)
                break;
            JpegSegment segment{bytes[1]};
            // Must outlive the pointers that `segment` takes into it. The read limit covers a
            // frame header with 255 components, the most its count byte can give.
            QByteArray body;
            // The body is read only where it tells more than its marker.
            if (segment.marker == 0xE1 || IsFrameMarker(segment.marker) || segment.marker == 0xDA)
                body = file.read(std::min<qint64>(end - at - 4, 6 + 3 * 255));
            segment.body = reinterpret_cast<const std::uint8_t*>(body.constData());
            segment.end = segment.body + body.size();
            if (!KeptForTheToolkit(segment, exifSeen)) {
                // Closes the kept range before the dropped segment and starts the next one after
                // it; dropped segments in a row add no empty range.
                keepUpTo(at);
                keptFrom = end;
            } else if (IsFrameMarker(segment.marker) && outline.frameMarker == 0) {
                outline.frameMarker = segment.marker;
                ReadFrame(segment, outline, sampling);
            } else if (segment.marker == 0xDA) {
                // A first scan with fewer components than the frame, say 1 of 3, means that more
                // scans follow.
                if (!body.isEmpty())
                    outline.multiScan = std::uint8_t(body[0]) < sampling.size();
                break;
            }
            at = end;
        }
    }
    keepUpTo(size);
    outline.multiScan = outline.multiScan || IsProgressiveFrame(outline.frameMarker);
    if (outline.multiScan)
        outline.coefficientBytes = CoefficientBytes(outline, sampling);
    return outline;
}
