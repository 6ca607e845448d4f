#include "jpeg/jpeg_scans.h"

#include "jpeg/jpeg_segments.h"

#include <QByteArray>

#include <array>

namespace {

constexpr qint64 PieceBytes = 64 * 1024;

// Past the entropy-coded data that begins at `at`, or the file's end.
qint64 PastEntropyCodedData(QIODevice& file, qint64 at) {
    std::array<char, PieceBytes> piece;
    while (file.seek(at)) {
        const qint64 got = file.read(piece.data(), PieceBytes);
        if (got < 2)
            break;
        const auto* first = reinterpret_cast<const std::uint8_t*>(piece.data());
        const std::uint8_t* past = SkipEntropyCodedData(first, first + got);
        if (past < first + got)
            return at + (past - first);
        // The last byte may be a 0xFF whose meaning the next piece tells.
        at += got - 1;
    }
    return file.size();
}

} // namespace

int ScansOfJpeg(QIODevice& file, int most) {
    if (!file.seek(0) || file.read(2) != QByteArray("\xFF\xD8", 2))
        return 0;
    // A segment that begins in the first half of a piece ends within it:
    // its length has 16 bits.
    constexpr qint64 Half = 64 * 1024 + 4;
    int scans = 0;
    qint64 at = 2;
    while (scans <= most && file.seek(at)) {
        const QByteArray piece = file.read(2 * Half);
        const auto* first = reinterpret_cast<const std::uint8_t*>(piece.constData());
        const std::optional<JpegSegment> segment = NextJpegSegment(first, first + piece.size());
        if (!segment) {
            if (piece.size() < 2 * Half)
                break;
            at += Half;
            continue;
        }
        if (segment->marker == 0xD9)
            break;
        at += segment->end - first;
        if (segment->marker == 0xDA) {
            ++scans;
            at = PastEntropyCodedData(file, at);
        }
    }
    return scans;
}
