#include "preview/preview_progressive_jpeg.h"

#include "jpeg/arithmetic_decoder.h"
#include "jpeg/jpeg_bounds.h"
#include "jpeg/jpeg_segments.h"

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
    // The bit position of the last DC scan read for it (G.1.1.1.1: a first
    // scan, then refinements of one bit each down to 0); -1 before any.
    int dcPosition = -1;
};

struct Frame {
    bool arithmetic = false;
    int width = 0;
    int height = 0;
    int maxAcross = 1;
    int maxDown = 1;
    int mcusWide = 0;
    int mcusHigh = 0;
    std::vector<Component> components;
};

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
        if (at + 1 < end && at[0] == 0xFF && IsRestartMarker(at[1])) {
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

// The DC coefficients of every block and the picture of one pixel per block.
qint64 HeldBytes(const Frame& frame) {
    qint64 held = qint64((frame.width + 7) / 8) * ((frame.height + 7) / 8) * 4;
    for (const Component& component : frame.components)
        held += qint64(component.blocksWide) * component.blocksHigh * 2;
    return held;
}

bool ReadFrame(const std::uint8_t* at, const std::uint8_t* end, qint64 pixelBudget,
               qint64 byteBudget, Frame& frame) {
    if (end - at < 6 || at[0] != 8)
        return false;
    frame.height = Big16(at + 1);
    frame.width = Big16(at + 3);
    const int count = at[5];
    if (frame.width == 0 || frame.height == 0 || qint64(frame.width) * frame.height > pixelBudget ||
        (count != 1 && count != 3 && count != 4) || end - at < 6 + 3 * count)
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
    }
    if (HeldBytes(frame) > byteBudget)
        return false;
    for (Component& component : frame.components)
        component.dc.assign(static_cast<std::size_t>(component.blocksWide) * component.blocksHigh,
                            0);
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
    int previousPosition = 0; // of a refinement
};

// Whether the DC scan follows each of its components' progression: a
// component's DC is sent once and then refined once per bit. A scan out of
// that order is skipped, so that a file of a few kilobytes holding thousands
// of scans of a large frame costs no more than a real one.
bool InProgression(const Scan& scan) {
    return std::all_of(scan.components.begin(), scan.components.end(), [&scan](Component* k) {
        if (!scan.refining)
            return k->dcPosition < 0;
        return k->dcPosition == scan.previousPosition &&
               scan.bitPosition == scan.previousPosition - 1;
    });
}

// Goes through a DC scan's blocks in their order, `decode(component, x, y)`
// for each, and `restart()` at each restart marker.
template <typename DecodeBlock, typename Restart>
void ForEachBlockOfScan(const Frame& frame, const Scan& scan, int restartInterval,
                        DecodeBlock decode, Restart restart) {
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
                restart();
                untilRestart = restartInterval;
            }
            for (Component* component : scan.components) {
                if (!interleaved) {
                    decode(*component, unitX, unitY);
                    continue;
                }
                for (int v = 0; v < component->down; ++v)
                    for (int h = 0; h < component->across; ++h)
                        decode(*component, unitX * component->across + h,
                               unitY * component->down + v);
            }
            --untilRestart;
        }
    }
}

void DecodeHuffmanDcScan(const std::uint8_t* begin, const std::uint8_t* end, const Frame& frame,
                         const Scan& scan, const std::array<HuffmanTable, 4>& dcTables,
                         int restartInterval) {
    BitReader reader(begin, end);
    for (Component* component : scan.components)
        component->predictor = 0;
    ForEachBlockOfScan(
        frame, scan, restartInterval,
        [&](Component& component, int x, int y) {
            DecodeBlockDc(reader, component, dcTables[component.dcTable], x, y, scan.refining,
                          scan.bitPosition);
        },
        [&] {
            reader.restart();
            for (Component* component : scan.components)
                component->predictor = 0;
        });
}

// The same, coded arithmetically (G.1.3.1): the statistics and the
// conditioning start anew with each scan and at each restart.
void DecodeArithmeticDcScan(const std::uint8_t* begin, const std::uint8_t* end, const Frame& frame,
                            const Scan& scan, const std::array<DcConditioning, 4>& conditioning,
                            int restartInterval) {
    ArithmeticDecoder decoder(begin, end);
    std::array<DcStatistics, 4> statistics{};
    std::array<int, 4> contexts{};
    const auto startAnew = [&] {
        statistics = {};
        contexts = {};
        for (Component* component : scan.components)
            component->predictor = 0;
    };
    startAnew();
    ForEachBlockOfScan(
        frame, scan, restartInterval,
        [&](Component& component, int x, int y) {
            std::int16_t& coefficient =
                component.dc[static_cast<std::size_t>(y) * component.blocksWide + x];
            if (scan.refining) {
                if (decoder.decodeEven())
                    coefficient =
                        static_cast<std::int16_t>(coefficient | ((1 << scan.bitPosition) & 0x7FFF));
                return;
            }
            const std::size_t index = &component - frame.components.data();
            const int difference =
                DecodeArithmeticDcDifference(decoder, statistics[component.dcTable],
                                             contexts[index], conditioning[component.dcTable]);
            component.predictor = std::clamp(component.predictor + difference, -0x8000, 0x7FFF);
            coefficient = static_cast<std::int16_t>(std::clamp<std::int64_t>(
                std::int64_t(component.predictor) << scan.bitPosition, -0x8000, 0x7FFF));
        },
        [&] {
            decoder.restart();
            startAnew();
        });
}

bool ReadScanHeader(const std::uint8_t* at, const std::uint8_t* end, Frame& frame,
                    const std::array<HuffmanTable, 4>& dcTables, Scan& scan, bool& isDcScan) {
    if (end - at < 1)
        return false;
    const int count = at[0];
    // At most four components, each once (B.2.3).
    if (count < 1 || count > 4 || end - at < 1 + 2 * count + 3)
        return false;
    for (int c = 0; c < count; ++c) {
        const int id = at[1 + 2 * c];
        const auto found = std::find_if(frame.components.begin(), frame.components.end(),
                                        [id](const Component& k) { return k.id == id; });
        if (found == frame.components.end() ||
            std::find(scan.components.begin(), scan.components.end(), &*found) !=
                scan.components.end())
            return false;
        found->dcTable = at[2 + 2 * c] >> 4;
        if (found->dcTable > 3)
            return false;
        scan.components.push_back(&*found);
    }
    const std::uint8_t* tail = at + 1 + 2 * count;
    isDcScan = tail[0] == 0;
    scan.previousPosition = tail[2] >> 4;
    scan.refining = scan.previousPosition != 0;
    scan.bitPosition = tail[2] & 0x0F;
    if (!isDcScan || scan.refining || frame.arithmetic)
        return true;
    return std::all_of(scan.components.begin(), scan.components.end(),
                       [&dcTables](const Component* k) { return dcTables[k->dcTable].defined; });
}

std::uint8_t Sample(int dc, int quant) {
    const std::int64_t level = ((std::int64_t(dc) * quant + 4) >> 3) + 128;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(level, 0, 255));
}

// How the components give colours, as libjpeg reads them.
enum class Colours { Grey, YCbCr, Rgb, Cmyk, Ycck };

int Channel(double value) {
    return std::clamp(static_cast<int>(value + 0.5), 0, 255);
}

QRgb FromYCbCr(int luma, int blue, int red) {
    const double cb = blue - 128.0;
    const double cr = red - 128.0;
    return qRgb(Channel(luma + 1.402 * cr), Channel(luma - 0.344136 * cb - 0.714136 * cr),
                Channel(luma + 1.772 * cb));
}

// Four colours as Adobe writes them, inverted, and turned into RGB as the
// toolkit does, so that both decoders show a photo alike.
QRgb FromInvertedCmyk(int cyan, int magenta, int yellow, int black) {
    return qRgb(black * cyan / 255, black * magenta / 255, black * yellow / 255);
}

QImage Picture(const Frame& frame, const std::array<int, 4>& dcQuant, Colours colours) {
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
    std::array<int, 4> sample{};
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            for (std::size_t c = 0; c < frame.components.size(); ++c)
                sample[c] = sampleAt(frame.components[c], x, y);
            switch (colours) {
            case Colours::Grey:
                line[x] = qRgb(sample[0], sample[0], sample[0]);
                break;
            case Colours::YCbCr:
                line[x] = FromYCbCr(sample[0], sample[1], sample[2]);
                break;
            case Colours::Rgb:
                line[x] = qRgb(sample[0], sample[1], sample[2]);
                break;
            case Colours::Cmyk:
                line[x] = FromInvertedCmyk(sample[0], sample[1], sample[2], sample[3]);
                break;
            case Colours::Ycck: {
                const QRgb rgb = FromYCbCr(sample[0], sample[1], sample[2]);
                line[x] = FromInvertedCmyk(255 - qRed(rgb), 255 - qGreen(rgb), 255 - qBlue(rgb),
                                           sample[3]);
                break;
            }
            }
        }
    }
    return picture;
}

// As libjpeg guesses the colours from the components and Adobe's transform.
Colours ColoursOf(const Frame& frame, int adobeTransform) {
    const std::vector<Component>& k = frame.components;
    if (k.size() == 1)
        return Colours::Grey;
    if (k.size() == 4)
        return adobeTransform == 2 ? Colours::Ycck : Colours::Cmyk;
    const bool idsSayRgb = k[0].id == 'R' && k[1].id == 'G' && k[2].id == 'B';
    return adobeTransform == 0 || idsSayRgb ? Colours::Rgb : Colours::YCbCr;
}

} // namespace

std::optional<QImage> DecodeProgressiveJpegEighth(QByteArrayView data, qint64 pixelBudget,
                                                  qint64 byteBudget) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data.data());
    const std::uint8_t* end = begin + data.size();
    if (data.size() < 4 || begin[0] != 0xFF || begin[1] != 0xD8)
        return std::nullopt;
    std::array<HuffmanTable, 4> dcTables;
    std::array<int, 4> dcQuant{1, 1, 1, 1};
    std::array<DcConditioning, 4> conditioning{};
    Frame frame;
    bool haveFrame = false;
    int adobeTransform = -1;
    int restartInterval = 0;
    int scans = 0;
    const std::uint8_t* at = begin + 2;
    while (const std::optional<JpegSegment> segment = NextJpegSegment(at, end)) {
        const std::uint8_t marker = segment->marker;
        const std::uint8_t* body = segment->body;
        const std::uint8_t* bodyEnd = segment->end;
        at = bodyEnd;
        if (marker == 0xD9)
            break;
        if (marker == 0xC2 || marker == 0xCA) {
            if (haveFrame || !ReadFrame(body, bodyEnd, pixelBudget, byteBudget, frame))
                return std::nullopt;
            frame.arithmetic = marker == 0xCA;
            haveFrame = true;
        } else if (IsFrameMarker(marker)) {
            return std::nullopt; // sequential, lossless or hierarchical
        } else if (marker == 0xCC) {
            // The conditioning of arithmetic coding (B.2.4.4).
            for (const std::uint8_t* entry = body; bodyEnd - entry >= 2; entry += 2) {
                const int lower = entry[1] & 0x0F;
                const int upper = entry[1] >> 4;
                if ((entry[0] >> 4) == 0 && (entry[0] & 0x0F) < 4 && lower <= upper)
                    conditioning[entry[0] & 0x0F] = {lower, upper};
            }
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
            if (bodyEnd - body < 2)
                return std::nullopt;
            restartInterval = Big16(body);
        } else if (marker == 0xEE) {
            // Adobe's segment: its transform says whether three colours are
            // RGB (0) and four are CMYK (0) or YCCK (2).
            if (bodyEnd - body >= 12 && std::equal(body, body + 5, "Adobe"))
                adobeTransform = body[11];
        } else if (marker == 0xDA) {
            if (!haveFrame || ++scans > JpegScanLimit)
                return std::nullopt;
            Scan scan;
            bool isDcScan = false;
            if (!ReadScanHeader(body, bodyEnd, frame, dcTables, scan, isDcScan))
                return std::nullopt;
            if (isDcScan && InProgression(scan)) {
                if (frame.arithmetic)
                    DecodeArithmeticDcScan(bodyEnd, end, frame, scan, conditioning,
                                           restartInterval);
                else
                    DecodeHuffmanDcScan(bodyEnd, end, frame, scan, dcTables, restartInterval);
                for (Component* component : scan.components)
                    component->dcPosition = scan.bitPosition;
            }
            at = SkipEntropyCodedData(bodyEnd, end);
        }
    }
    if (!haveFrame)
        return std::nullopt;
    QImage picture = Picture(frame, dcQuant, ColoursOf(frame, adobeTransform));
    if (picture.isNull())
        return std::nullopt;
    return picture;
}
