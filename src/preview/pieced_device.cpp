/*
 * Maps one continuous position onto ranges of the source. The source is seeked before each part is
 * read, so others may move its position between reads.
 */
#include "preview/pieced_device.h"

#include <algorithm>

PiecedDevice::PiecedDevice(QIODevice& source, std::vector<std::pair<qsizetype, qsizetype>> pieces)
    : source(source), pieces(std::move(pieces)) {
    // The member, as the parameter of the same name has been moved from.
    for (const auto& piece : this->pieces)
        total += piece.second;
    open(QIODevice::ReadOnly);
}

qint64 PiecedDevice::size() const {
    return total;
}

// With pieces (0, 20) and (120, 880), 10 bytes from position 15 are 5 from offset 15 and 5 from
// 120.
qint64 PiecedDevice::readData(char* into, qint64 most) {
    // Where the device stands, in the piece that holds it.
    qint64 skip = pos();
    qint64 read = 0;
    for (const auto& [start, length] : pieces) {
        if (read == most)
            break;
        if (skip >= length) {
            skip -= length;
            continue;
        }
        const qint64 part = std::min<qint64>(length - skip, most - read);
        if (!source.seek(start + skip))
            return read ? read : -1;
        const qint64 got = source.read(into + read, part);
        if (got <= 0)
            return read ? read : -1;
        read += got;
        // Going on to the next piece after a short read would leave a gap.
        if (got < part)
            break;
        skip = 0;
    }
    return read;
}

qint64 PiecedDevice::writeData(const char*, qint64) {
    return -1;
}
