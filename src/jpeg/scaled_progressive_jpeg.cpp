#include "jpeg/scaled_progressive_jpeg.h"

#include "jpeg/huffman_bits.h"
#include "jpeg/jpeg_bounds.h"
#include "jpeg/jpeg_colours.h"
#include "jpeg/jpeg_headers.h"
#include "jpeg/jpeg_segments.h"
#include "jpeg/scan_blocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

// Follows the JPEG standard (ITU T.81): markers in B.1, progressive scans
// in G.1.2 (the DC in G.1.2.1, the AC first scans and their refinements in
// G.1.2.2 and G.1.2.3), in the order of libjpeg's progressive decoder.

namespace {

struct Component : FrameComponent {
    // The output samples of a block each way, and the frequencies that its
    // reduced transform reads each way: the coefficients kept are those of
    // a read frequency both ways.
    int keptAcross = 1;
    int keptDown = 1;
    std::vector<int> readAcross;
    std::vector<int> readDown;
    // How many output samples each of them covers: a subsampled chroma
    // block at 4/8 keeps 4 x 4 like the luma's and is widened, since all 64
    // coefficients would save nothing and the copy holds no finer colour.
    int widenAcross = 1;
    int widenDown = 1;
    std::array<std::int8_t, 64> slot{}; // by zig-zag index, -1 when not kept
    std::uint64_t keptBelow = 0;        // the zig-zag indices up to the last one kept
    std::vector<std::int16_t> kept;
    std::vector<std::uint64_t> sent; // by zig-zag index: the coefficient is not zero
    int predictor = 0;
};

using Frame = FrameOf<Component>;

// The reduced inverse DCTs of libjpeg-turbo: the eight-point transform of
// the standard (A.3.3) with each output sample the mean of the 8/N samples
// it covers. [N][x][u]; a frequency whose column is zero at N (4 at N = 4;
// 2, 4 and 6 at N = 2) is never read.
struct ReducedTransforms {
    std::array<std::array<std::array<float, 8>, 8>, 9> kernel{};
    ReducedTransforms() {
        for (const int n : {1, 2, 4, 8}) {
            const int covered = 8 / n;
            for (int x = 0; x < n; ++x)
                for (int u = 0; u < 8; ++u) {
                    double sum = 0;
                    for (int j = x * covered; j < (x + 1) * covered; ++j)
                        sum += 0.5 * (u == 0 ? std::numbers::sqrt2 / 2 : 1.0) *
                               std::cos((2 * j + 1) * u * std::numbers::pi / 16);
                    kernel[std::size_t(n)][std::size_t(x)][std::size_t(u)] =
                        std::abs(sum) < 1e-9 ? 0.0f : float(sum / covered);
                }
        }
    }
};

const ReducedTransforms& Transforms() {
    static const ReducedTransforms transforms;
    return transforms;
}

// The frequencies that the transform of N samples reads.
std::vector<int> FrequenciesRead(int n) {
    std::vector<int> read;
    for (int u = 0; u < 8; ++u) {
        bool used = false;
        for (int x = 0; x < n; ++x)
            used = used || Transforms().kernel[std::size_t(n)][std::size_t(x)][std::size_t(u)] != 0;
        if (used)
            read.push_back(u);
    }
    return read;
}

// The frame's geometry for the scale, or false when it is not decoded here.
bool Lay(Frame& frame, int eighths) {
    if (eighths != 1 && eighths != 2 && eighths != 4)
        return false;
    if (frame.width <= 0 || frame.height <= 0 || frame.components.empty())
        return false;
    for (const Component& k : frame.components) {
        if (k.across < 1 || k.across > 4 || k.down < 1 || k.down > 4)
            return false;
    }
    frame.LayBlocks();
    for (Component& k : frame.components) {
        if ((eighths * frame.maxAcross) % k.across || (eighths * frame.maxDown) % k.down)
            return false;
        const int across = eighths * frame.maxAcross / k.across;
        const int down = eighths * frame.maxDown / k.down;
        if (across > 8 || down > 8)
            return false;
        k.keptAcross = std::min(across, 4);
        k.keptDown = std::min(down, 4);
        k.widenAcross = across / k.keptAcross;
        k.widenDown = down / k.keptDown;
        k.readAcross = FrequenciesRead(k.keptAcross);
        k.readDown = FrequenciesRead(k.keptDown);
        for (int z = 0; z < 64; ++z) {
            const auto rank = [](const std::vector<int>& read, int frequency) {
                const auto found = std::find(read.begin(), read.end(), frequency);
                return found == read.end() ? -1 : int(found - read.begin());
            };
            const int across = rank(k.readAcross, NaturalOrder[z] % 8);
            const int down = rank(k.readDown, NaturalOrder[z] / 8);
            k.slot[z] = across >= 0 && down >= 0
                            ? std::int8_t(down * int(k.readAcross.size()) + across)
                            : std::int8_t(-1);
            if (k.slot[z] >= 0)
                k.keptBelow = z == 63 ? ~std::uint64_t(0) : (std::uint64_t(2) << z) - 1;
        }
    }
    return true;
}

qint64 BlockBytes(const Frame& frame) {
    qint64 bytes = 0;
    for (const Component& k : frame.components)
        bytes +=
            qint64(k.blocksWide) * k.blocksHigh *
            (qint64(k.readAcross.size() * k.readDown.size()) * 2 + qint64(sizeof(std::uint64_t)));
    return bytes;
}

// A block's output rows of one MCU row for each component, and a row of RGB.
qint64 StripBytes(const Frame& frame, int eighths) {
    const qint64 width = qint64(frame.mcusWide) * frame.maxAcross * eighths;
    return width * frame.maxDown * eighths * qint64(frame.components.size()) + width * 3;
}

struct Scan : ScanBand {
    std::vector<Component*> components;
};

// The scan header as libjpeg accepts it (G.1.1.1.1): a DC scan or an AC scan
// of one component, refinements one bit at a time.
bool ReadScan(const std::uint8_t* at, const std::uint8_t* end, Frame& frame, Scan& scan) {
    if (!ReadScanHeader(at, end, frame.components, scan.components, scan))
        return false;
    if (scan.start == 0 ? scan.stop != 0
                        : (scan.stop < scan.start || scan.stop > 63 || scan.components.size() != 1))
        return false;
    if (scan.previousBit != 0 && scan.bit != scan.previousBit - 1)
        return false;
    return scan.bit <= 13;
}

std::int16_t Clamped(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -0x8000, 0x7FFF));
}

// How many bits are set: inline, where std::popcount without a POPCNT
// instruction calls the runtime's table.
int Ones(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((bits * 0x0101010101010101u) >> 56);
}

// The coefficients a block keeps.
std::size_t Kept(const Component& k) {
    return k.readAcross.size() * k.readDown.size();
}

// One block's coefficient `z` (zig-zag) made `value`, kept where it is read.
void Set(Component& k, std::size_t block, int z, int value) {
    k.sent[block] |= std::uint64_t(1) << z;
    if (k.slot[std::size_t(z)] >= 0)
        k.kept[block * Kept(k) + std::size_t(k.slot[std::size_t(z)])] = Clamped(value);
}

// One more bit of a coefficient already sent: it moves away from zero.
void Refine(Component& k, std::size_t block, int z, int bit) {
    if (k.slot[std::size_t(z)] < 0)
        return;
    std::int16_t& value = k.kept[block * Kept(k) + std::size_t(k.slot[std::size_t(z)])];
    if ((value & bit) == 0)
        value = Clamped(value >= 0 ? value + bit : value - bit);
}

bool Sent(const Component& k, std::size_t block, int z) {
    return (k.sent[block] >> z) & 1;
}

class ScanDecoder {
public:
    ScanDecoder(const std::uint8_t* begin, const std::uint8_t* end, const Scan& scan,
                const std::array<HuffmanTable, 4>& dc, const std::array<HuffmanTable, 4>& ac)
        : reader(begin, end), scan(scan), dcTables(dc), acTables(ac) {}

    void Block(Component& k, int x, int y) {
        const std::size_t block = std::size_t(y) * std::size_t(k.blocksWide) + std::size_t(x);
        if (scan.start == 0)
            Dc(k, block);
        else if (scan.previousBit == 0)
            AcFirst(k, block);
        else
            AcRefine(k, block);
    }

    void Restart() {
        reader.restart();
        endOfBands = 0;
        for (Component* k : scan.components)
            k->predictor = 0;
    }

    bool RanOut() const { return reader.RanOut(); }

private:
    void Dc(Component& k, std::size_t block) {
        if (scan.previousBit != 0) {
            if (reader.bit())
                k.kept[block * Kept(k)] |= std::int16_t(1 << scan.bit);
            return;
        }
        // An 8-bit picture's DC differences have at most 11 bits; more is corrupt data.
        const int size = DecodeSymbol(reader, dcTables[std::size_t(k.dcTable)]);
        const int difference = size > 0 && size <= 11 ? Extend(reader.bits(size), size) : 0;
        k.predictor = std::clamp(k.predictor + difference, -0x8000, 0x7FFF);
        k.kept[block * Kept(k)] = Clamped(std::int64_t(k.predictor) * (1 << scan.bit));
    }

    void AcFirst(Component& k, std::size_t block) {
        if (endOfBands > 0) {
            --endOfBands;
            return;
        }
        const HuffmanTable& table = acTables[std::size_t(k.acTable)];
        for (int z = scan.start; z <= scan.stop; ++z) {
            const int symbol = DecodeSymbol(reader, table);
            const int run = symbol >> 4;
            const int size = symbol & 0x0F;
            if (size == 0) {
                if (run < 15) {
                    endOfBands = (1 << run) - 1 + reader.bits(run);
                    return;
                }
                z += 15;
                continue;
            }
            z += run;
            if (z > 63)
                return; // corrupt data
            Set(k, block, z, Extend(reader.bits(size), size) * (1 << scan.bit));
        }
    }

    // The coefficients from `from` to the band's end, as bits by zig-zag index.
    std::uint64_t BandFrom(int from) const {
        const std::uint64_t upTo =
            scan.stop == 63 ? ~std::uint64_t(0) : (std::uint64_t(2) << scan.stop) - 1;
        return from > 63 ? 0 : upTo & (~std::uint64_t(0) << from);
    }

    // One correction bit for each coefficient of `range` sent before, in
    // order; those the block does not keep are read past all at once.
    void RefineSent(Component& k, std::size_t block, std::uint64_t range, int one) {
        const std::uint64_t sent = k.sent[block] & range;
        for (std::uint64_t read = sent & k.keptBelow; read; read &= read - 1) {
            const int z = std::countr_zero(read);
            if (reader.bit())
                Refine(k, block, z, one);
        }
        if (const std::uint64_t rest = sent & ~k.keptBelow)
            reader.discard(Ones(rest));
    }

    void AcRefine(Component& k, std::size_t block) {
        const int one = 1 << scan.bit;
        int z = scan.start;
        if (endOfBands == 0) {
            const HuffmanTable& table = acTables[std::size_t(k.acTable)];
            while (z <= scan.stop) {
                const int symbol = DecodeSymbol(reader, table);
                const int run = symbol >> 4;
                int value = 0;
                if (symbol & 0x0F) {
                    // Always 1 in a refinement; more is corrupt data, read as 1.
                    value = reader.bit() ? one : -one;
                } else if (run != 15) {
                    endOfBands = (1 << run) + reader.bits(run);
                    break;
                }
                // The next coefficient not sent yet past `run` of them (ZRL:
                // the sixteenth), the ones sent before it refined.
                std::uint64_t unsent = ~k.sent[block] & BandFrom(z);
                for (int skipped = 0; skipped < run && unsent; ++skipped)
                    unsent &= unsent - 1;
                const int target = unsent ? std::countr_zero(unsent) : scan.stop + 1;
                RefineSent(k, block, BandFrom(z) & ~BandFrom(target), one);
                if (value != 0 && target <= scan.stop)
                    Set(k, block, target, value);
                z = target + 1;
            }
        }
        if (endOfBands > 0) {
            RefineSent(k, block, BandFrom(z), one);
            --endOfBands;
        }
    }

    BitReader reader;
    const Scan& scan;
    const std::array<HuffmanTable, 4>& dcTables;
    const std::array<HuffmanTable, 4>& acTables;
    int endOfBands = 0; // EOBRUN: blocks left whose band has nothing more
};

// The block's samples, `keptDown` rows of `keptAcross`, into `out` rows
// `stride` apart.
void InverseDct(const Component& k, std::size_t block, const std::array<int, 64>& quant,
                std::uint8_t* out, std::size_t stride) {
    const ReducedTransforms& transforms = Transforms();
    const std::size_t across = k.readAcross.size();
    const std::size_t down = k.readDown.size();
    const std::int16_t* coefficients = k.kept.data() + block * across * down;
    const auto& acrossKernel = transforms.kernel[std::size_t(k.keptAcross)];
    const auto& downKernel = transforms.kernel[std::size_t(k.keptDown)];
    std::array<float, 64> rows{}; // [v][x]: each row of frequencies transformed across
    for (std::size_t v = 0; v < down; ++v) {
        std::array<float, 8> f{};
        for (std::size_t u = 0; u < across; ++u)
            f[u] = float(coefficients[v * across + u]) *
                   float(quant[std::size_t(k.readDown[v] * 8 + k.readAcross[u])]);
        for (int x = 0; x < k.keptAcross; ++x) {
            float sum = 0;
            for (std::size_t u = 0; u < across; ++u)
                sum += acrossKernel[std::size_t(x)][std::size_t(k.readAcross[u])] * f[u];
            rows[v * 8 + std::size_t(x)] = sum;
        }
    }
    for (int y = 0; y < k.keptDown; ++y) {
        for (int x = 0; x < k.keptAcross; ++x) {
            float sum = 128.5f;
            for (std::size_t v = 0; v < down; ++v)
                sum += downKernel[std::size_t(y)][std::size_t(k.readDown[v])] *
                       rows[v * 8 + std::size_t(x)];
            out[std::size_t(y) * stride + std::size_t(x)] =
                std::uint8_t(std::clamp(int(std::floor(sum)), 0, 255));
        }
    }
}

// The picture's rows from the kept coefficients, an MCU row at a time.
void GiveRows(const Frame& frame, int eighths, const std::array<std::array<int, 64>, 4>& quant,
              JpegColours colours, const std::function<void(const uchar* row)>& row) {
    const int width = (frame.width * eighths + 7) / 8;
    const int height = (frame.height * eighths + 7) / 8;
    const std::size_t stride = std::size_t(frame.mcusWide) * frame.maxAcross * eighths;
    const int stripRows = frame.maxDown * eighths;
    std::vector<std::vector<std::uint8_t>> strips(frame.components.size(),
                                                  std::vector<std::uint8_t>(stride * stripRows));
    std::vector<uchar> rgb(std::size_t(width) * 3);
    std::array<int, 4> sample{};
    for (int mcuY = 0; mcuY < frame.mcusHigh; ++mcuY) {
        for (std::size_t c = 0; c < frame.components.size(); ++c) {
            const Component& k = frame.components[c];
            for (int v = 0; v < k.down; ++v)
                for (int x = 0; x < k.blocksWide; ++x)
                    InverseDct(k,
                               std::size_t(mcuY * k.down + v) * std::size_t(k.blocksWide) +
                                   std::size_t(x),
                               quant[std::size_t(k.quantTable)],
                               strips[c].data() + std::size_t(v * k.keptDown) * stride +
                                   std::size_t(x * k.keptAcross),
                               stride);
        }
        for (int r = 0; r < stripRows && mcuY * stripRows + r < height; ++r) {
            for (int x = 0; x < width; ++x) {
                for (std::size_t c = 0; c < frame.components.size(); ++c)
                    sample[c] = strips[c][std::size_t(r / frame.components[c].widenDown) * stride +
                                          std::size_t(x / frame.components[c].widenAcross)];
                const QRgb pixel = RgbOf(colours, sample);
                rgb[3 * std::size_t(x)] = uchar(qRed(pixel));
                rgb[3 * std::size_t(x) + 1] = uchar(qGreen(pixel));
                rgb[3 * std::size_t(x) + 2] = uchar(qBlue(pixel));
            }
            row(rgb.data());
        }
    }
}

} // namespace

qint64 ScaledProgressiveBytes(QSize size, const std::vector<JpegSampling>& components,
                              int eighths) {
    Frame frame;
    frame.width = size.width();
    frame.height = size.height();
    for (const JpegSampling& sampling : components) {
        Component k;
        k.across = sampling.across;
        k.down = sampling.down;
        frame.components.push_back(k);
    }
    if (!Lay(frame, eighths))
        return 0;
    return BlockBytes(frame) + StripBytes(frame, eighths);
}

ScaledDecodeEnd DecodeScaledProgressiveJpeg(QByteArrayView data, int eighths, QSize size,
                                            std::chrono::steady_clock::time_point deadline,
                                            const std::function<void(const uchar* row)>& row) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data.data());
    const std::uint8_t* end = begin + data.size();
    if (data.size() < 4 || begin[0] != 0xFF || begin[1] != 0xD8)
        return ScaledDecodeEnd::Corrupt;
    JpegTables tables;
    Frame frame;
    bool haveFrame = false;
    bool ended = false;
    bool cutShort = false;
    int scans = 0;
    const std::uint8_t* at = begin + 2;
    while (const std::optional<JpegSegment> segment = NextJpegSegment(at, end)) {
        const std::uint8_t marker = segment->marker;
        const std::uint8_t* body = segment->body;
        const std::uint8_t* bodyEnd = segment->end;
        at = bodyEnd;
        if (marker == 0xD9) {
            ended = true;
            break;
        }
        if (marker == 0xC2) {
            if (haveFrame ||
                !ReadFrameHeader(body, bodyEnd, frame.width, frame.height, frame.components) ||
                !Lay(frame, eighths))
                return haveFrame ? ScaledDecodeEnd::Corrupt : ScaledDecodeEnd::NotHandled;
            if (QSize((frame.width * eighths + 7) / 8, (frame.height * eighths + 7) / 8) != size)
                return ScaledDecodeEnd::Corrupt;
            for (Component& k : frame.components) {
                const std::size_t blocks = std::size_t(k.blocksWide) * std::size_t(k.blocksHigh);
                k.kept.assign(blocks * Kept(k), 0);
                k.sent.assign(blocks, 0);
            }
            haveFrame = true;
        } else if (IsFrameMarker(marker)) {
            return ScaledDecodeEnd::NotHandled; // sequential, arithmetic, lossless
        } else if (const TableSegment read = ReadTableSegment(marker, body, bodyEnd, tables);
                   read != TableSegment::Other) {
            if (read == TableSegment::Malformed)
                return ScaledDecodeEnd::Corrupt;
        } else if (marker == 0xDA) {
            if (!haveFrame)
                return ScaledDecodeEnd::Corrupt;
            if (++scans > JpegScanLimit)
                return ScaledDecodeEnd::TooManyScans;
            if (std::chrono::steady_clock::now() > deadline)
                return ScaledDecodeEnd::TooLong;
            Scan scan;
            if (!ReadScan(body, bodyEnd, frame, scan))
                return ScaledDecodeEnd::Corrupt;
            const bool dc = scan.start == 0;
            for (const Component* k : scan.components) {
                const HuffmanTable& table =
                    dc ? tables.dc[std::size_t(k->dcTable)] : tables.ac[std::size_t(k->acTable)];
                if (!table.defined && !(dc && scan.previousBit != 0))
                    return ScaledDecodeEnd::Corrupt;
            }
            for (Component* k : scan.components)
                k->predictor = 0;
            ScanDecoder decoder(bodyEnd, end, scan, tables.dc, tables.ac);
            int blocks = 0;
            bool late = false;
            ForEachBlockOfScan(
                frame, scan.components, tables.restartInterval,
                [&](Component& k, int x, int y) {
                    if (late)
                        return;
                    // The clock is read now and then: a scan of a huge frame
                    // ends soon after its time is up.
                    if (++blocks % 4096 == 0 && std::chrono::steady_clock::now() > deadline)
                        late = true;
                    decoder.Block(k, x, y);
                },
                [&] { decoder.Restart(); });
            if (late)
                return ScaledDecodeEnd::TooLong;
            cutShort = cutShort || decoder.RanOut();
            at = SkipEntropyCodedData(bodyEnd, end);
        }
    }
    if (!haveFrame)
        return ScaledDecodeEnd::Corrupt;
    GiveRows(frame, eighths, tables.quant, ColoursOf(frame.components, tables.adobeTransform), row);
    return cutShort || !ended ? ScaledDecodeEnd::CutShort : ScaledDecodeEnd::Whole;
}
