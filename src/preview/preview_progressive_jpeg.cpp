#include "preview/preview_progressive_jpeg.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// Follows the JPEG standard (ITU T.81): markers in B.1, Huffman tables in
// C and F.2.2.3, progressive DC scans in G.1.2.1.

namespace {

// A Huffman table as the standard's decoder procedure reads it.
struct HuffmanTable {
    std::array<int, 18> maxCode{};
    std::array<int, 17> minCode{};
    std::array<int, 17> valuePointer{};
    std::array<std::uint8_t, 256> values{};
    bool defined = false;
};

struct Component {
    int id = 0;
    int across = 1; // sampling factors
    int down = 1;
    int quantTable = 0;
    int dcTable = 0;
    int blocksWide = 0; // the block grid, padded to whole MCUs
    int blocksHigh = 0;
    std::vector<std::int16_t> dc;
    int predictor = 0;
};

struct Frame {
    int width = 0;
    int height = 0;
    int maxAcross = 1;
    int maxDown = 1;
    int mcusWide = 0;
    int mcusHigh = 0;
    std::vector<Component> components;
};

int Big16(const std::uint8_t* at) {
    return (at[0] << 8) | at[1];
}

bool IsRestart(std::uint8_t marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

// The entropy-coded bits of one scan; past the data's end or a marker it
// gives zeros, as libjpeg does for a file cut short.
class BitReader {
public:
    BitReader(const std::uint8_t* begin, const std::uint8_t* end) : at(begin), end(end) {}

    int bit() {
        if (count == 0) {
            current = nextByte();
            count = 8;
        }
        --count;
        return (current >> count) & 1;
    }

    int bits(int n) {
        int value = 0;
        for (int i = 0; i < n; ++i)
            value = (value << 1) | bit();
        return value;
    }

    // A restart marker: the bits left in the byte are padding.
    void restart() {
        count = 0;
        while (at + 1 < end && at[0] == 0xFF && at[1] == 0xFF)
            ++at;
        if (at + 1 < end && at[0] == 0xFF && IsRestart(at[1])) {
            at += 2;
            atMarker = false;
        }
    }

private:
    std::uint8_t nextByte() {
        if (atMarker || at >= end)
            return 0;
        if (at[0] != 0xFF) {
            return *at++;
        }
        if (at + 1 < end && at[1] == 0x00) {
            at += 2;
            return 0xFF;
        }
        atMarker = true;
        return 0;
    }

    const std::uint8_t* at;
    const std::uint8_t* end;
    std::uint8_t current = 0;
    int count = 0;
    bool atMarker = false;
};

int DecodeSymbol(BitReader& reader, const HuffmanTable& table) {
    int code = reader.bit();
    int length = 1;
    while (code > table.maxCode[length]) {
        if (++length > 16)
            return 0; // corrupt data: read as no difference
        code = (code << 1) | reader.bit();
    }
    return table.values[(table.valuePointer[length] + code - table.minCode[length]) & 0xFF];
}

// The signed difference of `size` bits (F.2.2.1, EXTEND).
int Extend(int value, int size) {
    return value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
}

bool ReadHuffmanTables(const std::uint8_t* at, const std::uint8_t* end,
                       std::array<HuffmanTable, 4>& dcTables) {
    while (at + 17 <= end) {
        const int tableClass = at[0] >> 4;
        const int index = at[0] & 0x0F;
        const std::uint8_t* counts = at + 1;
        int total = 0;
        for (int length = 0; length < 16; ++length)
            total += counts[length];
        if (index > 3 || total > 256 || at + 17 + total > end)
            return false;
        if (tableClass == 0) {
            HuffmanTable& table = dcTables[index];
            int code = 0;
            int k = 0;
            for (int length = 1; length <= 16; ++length) {
                table.valuePointer[length] = k;
                table.minCode[length] = code;
                code += counts[length - 1];
                k += counts[length - 1];
                table.maxCode[length] = counts[length - 1] ? code - 1 : -1;
                code <<= 1;
            }
            table.maxCode[17] = 0x7FFFFFFF;
            std::copy(at + 17, at + 17 + total, table.values.begin());
            table.defined = true;
        }
        at += 17 + total;
    }
    return true;
}

bool ReadFrame(const std::uint8_t* at, const std::uint8_t* end, qint64 pixelBudget, Frame& frame) {
    if (end - at < 6 || at[0] != 8)
        return false;
    frame.height = Big16(at + 1);
    frame.width = Big16(at + 3);
    const int count = at[5];
    if (frame.width == 0 || frame.height == 0 || qint64(frame.width) * frame.height > pixelBudget ||
        (count != 1 && count != 3) || end - at < 6 + 3 * count)
        return false;
    for (int c = 0; c < count; ++c) {
        const std::uint8_t* spec = at + 6 + 3 * c;
        Component component;
        component.id = spec[0];
        component.across = spec[1] >> 4;
        component.down = spec[1] & 0x0F;
        component.quantTable = spec[2] & 0x03;
        if (component.across < 1 || component.across > 4 || component.down < 1 ||
            component.down > 4)
            return false;
        frame.maxAcross = std::max(frame.maxAcross, component.across);
        frame.maxDown = std::max(frame.maxDown, component.down);
        frame.components.push_back(std::move(component));
    }
    frame.mcusWide = (frame.width + 8 * frame.maxAcross - 1) / (8 * frame.maxAcross);
    frame.mcusHigh = (frame.height + 8 * frame.maxDown - 1) / (8 * frame.maxDown);
    for (Component& component : frame.components) {
        component.blocksWide = frame.mcusWide * component.across;
        component.blocksHigh = frame.mcusHigh * component.down;
        component.dc.assign(static_cast<std::size_t>(component.blocksWide) * component.blocksHigh,
                            0);
    }
    return true;
}

// One block's DC coefficient: its first bits, or one more bit of refinement.
void DecodeBlockDc(BitReader& reader, Component& component, const HuffmanTable& table, int blockX,
                   int blockY, bool refining, int bitPosition) {
    std::int16_t& coefficient =
        component.dc[static_cast<std::size_t>(blockY) * component.blocksWide + blockX];
    if (refining) {
        if (reader.bit())
            coefficient = static_cast<std::int16_t>(coefficient | ((1 << bitPosition) & 0x7FFF));
        return;
    }
    // An 8-bit picture's DC differences have at most 11 bits; more is corrupt data.
    const int size = DecodeSymbol(reader, table);
    const int difference = size > 0 && size <= 11 ? Extend(reader.bits(size), size) : 0;
    component.predictor = std::clamp(component.predictor + difference, -0x8000, 0x7FFF);
    coefficient = static_cast<std::int16_t>(std::clamp<std::int64_t>(
        std::int64_t(component.predictor) << bitPosition, -0x8000, 0x7FFF));
}

struct Scan {
    std::vector<Component*> components;
    bool refining = false;
    int bitPosition = 0;
};

void DecodeDcScan(BitReader& reader, Frame& frame, const Scan& scan,
                  const std::array<HuffmanTable, 4>& dcTables, int restartInterval) {
    for (Component* component : scan.components)
        component->predictor = 0;
    const bool interleaved = scan.components.size() > 1;
    // A scan of one component codes its blocks one by one, only those the
    // picture covers.
    const Component& first = *scan.components.front();
    const int unitsWide =
        interleaved
            ? frame.mcusWide
            : ((frame.width * first.across + frame.maxAcross - 1) / frame.maxAcross + 7) / 8;
    const int unitsHigh =
        interleaved ? frame.mcusHigh
                    : ((frame.height * first.down + frame.maxDown - 1) / frame.maxDown + 7) / 8;
    int untilRestart = restartInterval;
    for (int unitY = 0; unitY < unitsHigh; ++unitY) {
        for (int unitX = 0; unitX < unitsWide; ++unitX) {
            if (restartInterval && untilRestart == 0) {
                reader.restart();
                for (Component* component : scan.components)
                    component->predictor = 0;
                untilRestart = restartInterval;
            }
            for (Component* component : scan.components) {
                const HuffmanTable& table = dcTables[component->dcTable];
                if (!interleaved) {
                    DecodeBlockDc(reader, *component, table, unitX, unitY, scan.refining,
                                  scan.bitPosition);
                    continue;
                }
                for (int v = 0; v < component->down; ++v)
                    for (int h = 0; h < component->across; ++h)
                        DecodeBlockDc(reader, *component, table, unitX * component->across + h,
                                      unitY * component->down + v, scan.refining, scan.bitPosition);
            }
            --untilRestart;
        }
    }
}

// Where the next marker segment starts: past the entropy-coded data, whose
// 0xFF bytes are stuffed with a zero and whose restart markers stay inside.
const std::uint8_t* NextMarker(const std::uint8_t* at, const std::uint8_t* end) {
    while (true) {
        at = static_cast<const std::uint8_t*>(std::memchr(at, 0xFF, end - at));
        if (!at || at + 1 >= end)
            return end;
        const std::uint8_t next = at[1];
        if (next == 0x00 || IsRestart(next) || next == 0xFF)
            ++at;
        else
            return at;
    }
}

bool ReadScanHeader(const std::uint8_t* at, const std::uint8_t* end, Frame& frame,
                    const std::array<HuffmanTable, 4>& dcTables, Scan& scan, bool& isDcScan) {
    if (end - at < 1)
        return false;
    const int count = at[0];
    if (count < 1 || end - at < 1 + 2 * count + 3)
        return false;
    for (int c = 0; c < count; ++c) {
        const int id = at[1 + 2 * c];
        const auto found = std::find_if(frame.components.begin(), frame.components.end(),
                                        [id](const Component& k) { return k.id == id; });
        if (found == frame.components.end())
            return false;
        found->dcTable = at[2 + 2 * c] >> 4;
        if (found->dcTable > 3)
            return false;
        scan.components.push_back(&*found);
    }
    const std::uint8_t* tail = at + 1 + 2 * count;
    isDcScan = tail[0] == 0;
    scan.refining = (tail[2] >> 4) != 0;
    scan.bitPosition = tail[2] & 0x0F;
    if (!isDcScan || scan.refining)
        return true;
    return std::all_of(scan.components.begin(), scan.components.end(),
                       [&dcTables](const Component* k) { return dcTables[k->dcTable].defined; });
}

std::uint8_t Sample(int dc, int quant) {
    const std::int64_t level = ((std::int64_t(dc) * quant + 4) >> 3) + 128;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(level, 0, 255));
}

QImage Picture(const Frame& frame, const std::array<int, 4>& dcQuant, bool colourIsRgb) {
    const int width = (frame.width + 7) / 8;
    const int height = (frame.height + 7) / 8;
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    const auto sampleAt = [&](const Component& k, int x, int y) {
        const int blockX = x * k.across / frame.maxAcross;
        const int blockY = y * k.down / frame.maxDown;
        return Sample(k.dc[static_cast<std::size_t>(blockY) * k.blocksWide + blockX],
                      dcQuant[k.quantTable]);
    };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int first = sampleAt(frame.components[0], x, y);
            if (frame.components.size() == 1) {
                line[x] = qRgb(first, first, first);
                continue;
            }
            const int second = sampleAt(frame.components[1], x, y);
            const int third = sampleAt(frame.components[2], x, y);
            if (colourIsRgb) {
                line[x] = qRgb(first, second, third);
                continue;
            }
            const double cb = second - 128.0;
            const double cr = third - 128.0;
            const auto channel = [](double value) {
                return std::clamp(static_cast<int>(value + 0.5), 0, 255);
            };
            line[x] =
                qRgb(channel(first + 1.402 * cr), channel(first - 0.344136 * cb - 0.714136 * cr),
                     channel(first + 1.772 * cb));
        }
    }
    return picture;
}

} // namespace

std::optional<QImage> DecodeProgressiveJpegEighth(QByteArrayView data, qint64 pixelBudget) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data.data());
    const std::uint8_t* end = begin + data.size();
    if (data.size() < 4 || begin[0] != 0xFF || begin[1] != 0xD8)
        return std::nullopt;
    std::array<HuffmanTable, 4> dcTables;
    std::array<int, 4> dcQuant{1, 1, 1, 1};
    Frame frame;
    bool haveFrame = false;
    bool adobeRgb = false;
    int restartInterval = 0;
    const std::uint8_t* at = begin + 2;
    while (at + 1 < end) {
        if (at[0] != 0xFF) {
            at = NextMarker(at, end);
            continue;
        }
        const std::uint8_t marker = at[1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0xD9)
            break;
        if (IsRestart(marker) || marker == 0x01)
            continue;
        if (end - at < 2)
            break;
        const int length = Big16(at);
        if (length < 2 || end - at < length)
            break;
        const std::uint8_t* body = at + 2;
        const std::uint8_t* bodyEnd = at + length;
        at = bodyEnd;
        if (marker == 0xC2) {
            if (haveFrame || !ReadFrame(body, bodyEnd, pixelBudget, frame))
                return std::nullopt;
            haveFrame = true;
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                   marker != 0xCC) {
            return std::nullopt; // baseline, lossless or arithmetic coding
        } else if (marker == 0xC4) {
            if (!ReadHuffmanTables(body, bodyEnd, dcTables))
                return std::nullopt;
        } else if (marker == 0xDB) {
            for (const std::uint8_t* table = body; table < bodyEnd;) {
                const bool wide = (table[0] >> 4) != 0;
                const int index = table[0] & 0x03;
                if (bodyEnd - table < 1 + (wide ? 128 : 64))
                    return std::nullopt;
                dcQuant[index] = wide ? Big16(table + 1) : table[1];
                table += 1 + (wide ? 128 : 64);
            }
        } else if (marker == 0xDD) {
            if (length < 4)
                return std::nullopt;
            restartInterval = Big16(body);
        } else if (marker == 0xEE) {
            // Adobe's segment: a transform of 0 means the colours are RGB.
            adobeRgb = length >= 14 && std::equal(body, body + 5, "Adobe") && body[11] == 0;
        } else if (marker == 0xDA) {
            if (!haveFrame)
                return std::nullopt;
            Scan scan;
            bool isDcScan = false;
            if (!ReadScanHeader(body, bodyEnd, frame, dcTables, scan, isDcScan))
                return std::nullopt;
            if (isDcScan) {
                BitReader reader(bodyEnd, end);
                DecodeDcScan(reader, frame, scan, dcTables, restartInterval);
            }
            at = NextMarker(bodyEnd, end);
        }
    }
    if (!haveFrame)
        return std::nullopt;
    const bool idsSayRgb = frame.components.size() == 3 && frame.components[0].id == 'R' &&
                           frame.components[1].id == 'G' && frame.components[2].id == 'B';
    QImage picture = Picture(frame, dcQuant, adobeRgb || idsSayRgb);
    if (picture.isNull())
        return std::nullopt;
    return picture;
}
