#include "jpeg/scaled_progressive_jpeg.h"

#include "jpeg/byte_coefficients.h"
#include "jpeg/huffman_bits.h"
#include "jpeg/jpeg_bounds.h"
#include "jpeg/jpeg_colours.h"
#include "jpeg/jpeg_headers.h"
#include "jpeg/jpeg_segments.h"
#include "jpeg/scan_blocks.h"
#include "jpeg/set_bits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <numbers>

// Follows the JPEG standard (ITU T.81): markers in B.1, progressive scans
// in G.1.2 (the DC in G.1.2.1, the AC first scans and their refinements in
// G.1.2.2 and G.1.2.3) and, coded arithmetically, in G.1.3, in the order of
// libjpeg's progressive decoder.

namespace {

// The largest share of a component's kept AC coefficients that may need
// more than a byte; a file past it is left to libjpeg. What the budget
// counts for them is a smaller share, past what photos need.
constexpr std::size_t WideShare = 16;
constexpr std::size_t CountedWideShare = 512;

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

struct Component;

// One block's transform into `out`, rows `stride` apart.
using BlockTransform = void (*)(const Component& k, std::size_t block, std::uint8_t* out,
                                std::size_t stride);

struct Component : FrameComponent {
    // The output samples of a block each way (1, 2 or 4), and the
    // frequencies that its reduced transform reads each way: the
    // coefficients kept are those of a read frequency both ways, the DC
    // first, then the AC by slot, down then across.
    int samplesAcross = 1;
    int samplesDown = 1;
    std::vector<int> readAcross;
    std::vector<int> readDown;
    // How many output samples each of them covers: a subsampled chroma
    // block at 4/8 keeps 4 x 4 like the luma's and is widened, since all 64
    // coefficients would save nothing and the copy holds no finer colour.
    int widenAcross = 1;
    int widenDown = 1;
    std::array<std::int8_t, 64> slot{}; // by zig-zag index: the AC slot, -1 when not kept
    std::uint64_t keptBelow = 0;        // the zig-zag indices up to the last one kept
    std::size_t acKept = 0;
    std::vector<std::int16_t> dc;
    ByteCoefficients ac;
    std::vector<std::uint64_t> sent; // by zig-zag index: the coefficient is not zero
    int predictor = 0;
    int dcContext = 0; // of arithmetic coding: the last DC difference's category

    // The transform's constants, from the quantisation table: the
    // dequantisation by slot (the DC at 0) and the kernels, [x][a] across
    // and [y][d] down.
    BlockTransform transform = nullptr;
    std::array<float, 64> quant{};
    std::array<std::array<float, 8>, 4> kernelAcross{};
    std::array<std::array<float, 8>, 4> kernelDown{};
};

using Frame = FrameOf<Component>;

template <int SamplesAcross, int ReadAcross, int SamplesDown, int ReadDown>
void TransformBlock(const Component& k, std::size_t block, std::uint8_t* out, std::size_t stride) {
    // Everything in locals first: the bytes written could otherwise be the
    // component's own, and its constants would be read again for each.
    constexpr int Kept = ReadAcross * ReadDown;
    float f[ReadDown][ReadAcross];
    float* flat = &f[0][0];
    flat[0] = float(k.dc[block]) * k.quant[0];
    const std::size_t first = block * k.acKept;
    if (const std::int8_t* bytes = k.ac.Narrow(first, Kept - 1)) {
        for (int s = 1; s < Kept; ++s)
            flat[s] = float(bytes[s - 1]) * k.quant[std::size_t(s)];
    } else {
        for (int s = 1; s < Kept; ++s)
            flat[s] = float(k.ac.Get(first + std::size_t(s - 1))) * k.quant[std::size_t(s)];
    }
    float across[ReadAcross][SamplesAcross];
    for (int a = 0; a < ReadAcross; ++a)
        for (int x = 0; x < SamplesAcross; ++x)
            across[a][x] = k.kernelAcross[std::size_t(x)][std::size_t(a)];
    float rows[ReadDown][SamplesAcross] = {};
    for (int d = 0; d < ReadDown; ++d)
        for (int a = 0; a < ReadAcross; ++a)
            for (int x = 0; x < SamplesAcross; ++x)
                rows[d][x] += across[a][x] * f[d][a];
    std::uint8_t samples[SamplesDown][SamplesAcross];
    for (int y = 0; y < SamplesDown; ++y) {
        float sums[SamplesAcross];
        for (int x = 0; x < SamplesAcross; ++x)
            sums[x] = 128.5f;
        for (int d = 0; d < ReadDown; ++d) {
            const float weight = k.kernelDown[std::size_t(y)][std::size_t(d)];
            for (int x = 0; x < SamplesAcross; ++x)
                sums[x] += weight * rows[d][x];
        }
        // Rounded down, as the standard's level shift and clamp do.
        for (int x = 0; x < SamplesAcross; ++x)
            samples[y][x] = std::uint8_t(std::clamp(sums[x], 0.0f, 255.0f));
    }
    for (int y = 0; y < SamplesDown; ++y)
        std::memcpy(out + std::size_t(y) * stride, samples[y], SamplesAcross);
}

template <int SamplesAcross, int ReadAcross> BlockTransform TransformDown(int samplesDown) {
    switch (samplesDown) {
    case 1:
        return TransformBlock<SamplesAcross, ReadAcross, 1, 1>;
    case 2:
        return TransformBlock<SamplesAcross, ReadAcross, 2, 5>;
    default:
        return TransformBlock<SamplesAcross, ReadAcross, 4, 7>;
    }
}

BlockTransform TransformFor(int samplesAcross, int samplesDown) {
    switch (samplesAcross) {
    case 1:
        return TransformDown<1, 1>(samplesDown);
    case 2:
        return TransformDown<2, 5>(samplesDown);
    default:
        return TransformDown<4, 7>(samplesDown);
    }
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
        // The transforms give 1, 2 or 4 samples; a component of three
        // times another's samples would need others.
        if (!std::has_single_bit(unsigned(across)) || !std::has_single_bit(unsigned(down)) ||
            across > 8 || down > 8)
            return false;
        k.samplesAcross = std::min(across, 4);
        k.samplesDown = std::min(down, 4);
        k.widenAcross = across / k.samplesAcross;
        k.widenDown = down / k.samplesDown;
        k.readAcross = FrequenciesRead(k.samplesAcross);
        k.readDown = FrequenciesRead(k.samplesDown);
        k.acKept = k.readAcross.size() * k.readDown.size() - 1;
        k.transform = TransformFor(k.samplesAcross, k.samplesDown);
        for (int z = 0; z < 64; ++z) {
            const auto rank = [](const std::vector<int>& read, int frequency) {
                const auto found = std::find(read.begin(), read.end(), frequency);
                return found == read.end() ? -1 : int(found - read.begin());
            };
            const int across = rank(k.readAcross, NaturalOrder[z] % 8);
            const int down = rank(k.readDown, NaturalOrder[z] / 8);
            k.slot[z] = z > 0 && across >= 0 && down >= 0
                            ? std::int8_t(down * int(k.readAcross.size()) + across - 1)
                            : std::int8_t(-1);
            if (k.slot[z] >= 0)
                k.keptBelow = z == 63 ? ~std::uint64_t(0) : (std::uint64_t(2) << z) - 1;
        }
    }
    return true;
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

// A block's DC coefficient from the difference to the one before it, at
// the scan's bit.
void SetDc(Component& k, std::size_t block, int difference, int bit) {
    k.predictor = std::clamp(k.predictor + difference, -0x8000, 0x7FFF);
    k.dc[block] = Clamped(std::int64_t(k.predictor) * (1 << bit));
}

void SetDcBit(Component& k, std::size_t block, int bit) {
    k.dc[block] = std::int16_t(k.dc[block] | (1 << bit));
}

// The coefficients from `from` to `stop`, as bits by zig-zag index.
std::uint64_t Band(int from, int stop) {
    const std::uint64_t upTo = stop == 63 ? ~std::uint64_t(0) : (std::uint64_t(2) << stop) - 1;
    return from > 63 ? 0 : upTo & (~std::uint64_t(0) << from);
}

// Where both scan decoders put the AC coefficients: those that a block
// keeps where its transform reads them, and the bits of those sent.
class KeptCoefficients {
public:
    // Whether a coefficient did not fit where it is kept.
    bool Overflowed() const { return overflowed; }

protected:
    // One block's AC coefficient `z` (zig-zag) made `value`, kept where it is read.
    void Set(Component& k, std::size_t block, int z, int value) {
        k.sent[block] |= std::uint64_t(1) << z;
        if (const int slot = k.slot[std::size_t(z)]; slot >= 0) {
            if (!k.ac.Set(block * k.acKept + std::size_t(slot), Clamped(value)))
                overflowed = true;
        }
    }

    // A correction bit set for coefficient `z`, sent before: a kept one
    // moves away from zero.
    void Refine(Component& k, std::size_t block, int z, int one) {
        const int slot = k.slot[std::size_t(z)];
        if (slot < 0)
            return;
        const std::size_t index = block * k.acKept + std::size_t(slot);
        const int value = k.ac.Get(index);
        if ((value & one) == 0 && !k.ac.Set(index, Clamped(value >= 0 ? value + one : value - one)))
            overflowed = true;
    }

private:
    bool overflowed = false;
};

class ScanDecoder : public KeptCoefficients {
public:
    ScanDecoder(JpegWindow& file, const std::uint8_t* begin, const Scan& scan,
                const std::array<HuffmanTable, 4>& dc, const std::array<HuffmanTable, 4>& ac)
        : reader(file, begin), scan(scan), dcTables(dc), acTables(ac) {}

    void DcFirst(Component& k, std::size_t block) {
        // An 8-bit picture's DC differences have at most 11 bits; more is corrupt data.
        const int size = DecodeSymbol(reader, dcTables[std::size_t(k.dcTable)]);
        SetDc(k, block, size > 0 && size <= 11 ? Extend(reader.bits(size), size) : 0, scan.bit);
    }

    void DcRefine(Component& k, std::size_t block) {
        if (reader.bit())
            SetDcBit(k, block, scan.bit);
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
                const int next = NthOne(~k.sent[block] & BandFrom(z), run);
                const int target = next >= 0 ? next : scan.stop + 1;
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

    void Restart() {
        reader.restart();
        endOfBands = 0;
        for (Component* k : scan.components)
            k->predictor = 0;
    }

    bool RanOut() const { return reader.RanOut(); }
    // Where the bytes that the scan did not read begin.
    const std::uint8_t* Position() const { return reader.Position(); }

private:
    // The coefficients from `from` to the band's end.
    std::uint64_t BandFrom(int from) const { return Band(from, scan.stop); }

    // One correction bit for each coefficient of `range` sent before, in
    // order; a bit set moves a kept one away from zero. Those the block
    // does not keep past the last it keeps are read past all at once.
    void RefineSent(Component& k, std::size_t block, std::uint64_t range, int one) {
        const std::uint64_t sent = k.sent[block] & range;
        for (std::uint64_t read = sent & k.keptBelow; read; read &= read - 1) {
            if (reader.bit())
                Refine(k, block, std::countr_zero(read), one);
        }
        if (const std::uint64_t rest = sent & ~k.keptBelow)
            reader.discard(Ones(rest));
    }

    BitReader reader;
    const Scan& scan;
    const std::array<HuffmanTable, 4>& dcTables;
    const std::array<HuffmanTable, 4>& acTables;
    int endOfBands = 0; // EOBRUN: blocks left whose band has nothing more
};

// The same scans coded arithmetically (G.1.3): each decision has its bin of
// the statistics of the component's table, which start anew with each scan
// and at each restart.
class ArithmeticScanDecoder : public KeptCoefficients {
public:
    ArithmeticScanDecoder(JpegWindow& file, const std::uint8_t* begin, const Scan& scan,
                          const JpegTables& tables)
        : decoder(file, begin), scan(scan), tables(tables) {}

    void DcFirst(Component& k, std::size_t block) {
        const std::size_t table = std::size_t(k.dcTable);
        SetDc(k, block,
              DecodeArithmeticDcDifference(decoder, dcStatistics[table], k.dcContext,
                                           tables.conditioning[table]),
              scan.bit);
    }

    void DcRefine(Component& k, std::size_t block) {
        if (decoder.decodeEven())
            SetDcBit(k, block, scan.bit);
    }

    void AcFirst(Component& k, std::size_t block) {
        AcStatistics& statistics = acStatistics[std::size_t(k.acTable)];
        const int kx = tables.acConditioning[std::size_t(k.acTable)];
        for (int z = scan.start; z <= scan.stop; ++z) {
            std::uint8_t* bins = statistics.data() + 3 * (z - 1);
            if (decoder.decode(bins[0]))
                return; // the end of the band
            while (!decoder.decode(bins[1])) {
                bins += 3;
                if (++z > scan.stop)
                    return; // corrupt data: zeros to the band's end
            }
            if (const int value = DecodeArithmeticAcValue(decoder, statistics, z, kx))
                Set(k, block, z, value * (1 << scan.bit));
        }
    }

    void AcRefine(Component& k, std::size_t block) {
        const int one = 1 << scan.bit;
        AcStatistics& statistics = acStatistics[std::size_t(k.acTable)];
        // Up to the last coefficient sent before, the band cannot end.
        const std::uint64_t before = k.sent[block] & Band(1, scan.stop);
        const int last = before ? 63 - std::countl_zero(before) : 0;
        for (int z = scan.start; z <= scan.stop; ++z) {
            std::uint8_t* bins = statistics.data() + 3 * (z - 1);
            if (z > last && decoder.decode(bins[0]))
                return;
            for (;;) {
                if ((k.sent[block] >> z) & 1) {
                    if (decoder.decode(bins[2]))
                        Refine(k, block, z, one);
                    break;
                }
                if (decoder.decode(bins[1])) {
                    Set(k, block, z, decoder.decodeEven() ? -one : one);
                    break;
                }
                bins += 3;
                if (++z > scan.stop)
                    return; // corrupt data
            }
        }
    }

    void Restart() {
        decoder.restart();
        dcStatistics = {};
        acStatistics = {};
        for (Component* k : scan.components) {
            k->predictor = 0;
            k->dcContext = 0;
        }
    }

    bool RanOut() const { return decoder.RanOut(); }
    // Where the bytes that the scan did not read begin.
    const std::uint8_t* Position() const { return decoder.Position(); }

private:
    ArithmeticDecoder decoder;
    const Scan& scan;
    const JpegTables& tables;
    std::array<DcStatistics, 4> dcStatistics{};
    std::array<AcStatistics, 4> acStatistics{};
};

// Each block of the scan through `decode`, the clock read now and then so
// that a scan of a huge frame ends soon after its time is up; false when it
// is.
template <typename Decoder, typename Decode>
bool DecodeBlocks(Frame& frame, const Scan& scan, int restartInterval, Decoder& decoder,
                  std::chrono::steady_clock::time_point deadline, Decode decode) {
    int blocks = 0;
    bool late = false;
    ForEachBlockOfScan(
        frame, scan.components, restartInterval,
        [&](Component& k, int x, int y) {
            if (late)
                return;
            if (++blocks % 4096 == 0 && std::chrono::steady_clock::now() > deadline)
                late = true;
            decode(k, std::size_t(y) * std::size_t(k.blocksWide) + std::size_t(x));
        },
        [&] { decoder.Restart(); });
    return !late;
}

template <typename Decoder>
bool DecodeScan(Frame& frame, const Scan& scan, int restartInterval, Decoder& decoder,
                std::chrono::steady_clock::time_point deadline) {
    const auto blocks = [&](auto decode) {
        return DecodeBlocks(frame, scan, restartInterval, decoder, deadline, decode);
    };
    if (scan.start == 0 && scan.previousBit == 0)
        return blocks([&](Component& k, std::size_t b) { decoder.DcFirst(k, b); });
    if (scan.start == 0)
        return blocks([&](Component& k, std::size_t b) { decoder.DcRefine(k, b); });
    if (scan.previousBit == 0)
        return blocks([&](Component& k, std::size_t b) { decoder.AcFirst(k, b); });
    return blocks([&](Component& k, std::size_t b) { decoder.AcRefine(k, b); });
}

// The transform's constants of a component, from its quantisation table.
void SetTransform(Component& k, const std::array<int, 64>& table) {
    const ReducedTransforms& transforms = Transforms();
    for (std::size_t d = 0; d < k.readDown.size(); ++d)
        for (std::size_t a = 0; a < k.readAcross.size(); ++a)
            k.quant[d * k.readAcross.size() + a] =
                float(table[std::size_t(k.readDown[d] * 8 + k.readAcross[a])]);
    for (int x = 0; x < k.samplesAcross; ++x)
        for (std::size_t a = 0; a < k.readAcross.size(); ++a)
            k.kernelAcross[std::size_t(x)][a] =
                transforms.kernel[std::size_t(k.samplesAcross)][std::size_t(x)]
                                 [std::size_t(k.readAcross[a])];
    for (int y = 0; y < k.samplesDown; ++y)
        for (std::size_t d = 0; d < k.readDown.size(); ++d)
            k.kernelDown[std::size_t(y)][d] =
                transforms
                    .kernel[std::size_t(k.samplesDown)][std::size_t(y)][std::size_t(k.readDown[d])];
}

// A component's samples at the output's scale, before widening: its
// blocks' transforms side by side.
struct Plane {
    AllocatedBytes samples;
    std::size_t stride = 0;
};

std::size_t BlocksOf(const Component& k) {
    return std::size_t(k.blocksWide) * std::size_t(k.blocksHigh);
}

qint64 PlaneBytes(const Component& k) {
    return qint64(BlocksOf(k)) * k.samplesAcross * k.samplesDown;
}

// What a component's kept AC coefficients hold.
qint64 AcBytes(const Component& k) {
    const std::size_t blocks = BlocksOf(k);
    return qint64(blocks * k.acKept) +
           qint64(ByteCoefficients::TableBytes(blocks * k.acKept / CountedWideShare));
}

// Whether a component's plane is made over its coefficients' bytes: where a
// block's samples take no more room than its coefficients.
bool TransformedInPlace(const Component& k) {
    return std::size_t(k.samplesAcross * k.samplesDown) <= k.acKept;
}

// The most the decode holds: every DC, the planes made so far and one
// component's AC coefficients, with their flags while its scans are read
// and, where it is not made over them, with its plane while it is
// transformed; at the end the planes, a row of each and the rows' receiver.
qint64 DecodeBytes(const Frame& frame, qint64 receiver) {
    qint64 dc = 0;
    for (const Component& k : frame.components)
        dc += qint64(BlocksOf(k) * sizeof(std::int16_t));
    qint64 planes = 0;
    qint64 most = 0;
    for (const Component& k : frame.components) {
        const qint64 flags = qint64(BlocksOf(k) * sizeof(std::uint64_t));
        const qint64 transform = TransformedInPlace(k) ? 0 : PlaneBytes(k);
        most = std::max(most, dc + planes + AcBytes(k) + std::max(flags, transform));
        planes += PlaneBytes(k);
    }
    const qint64 rows =
        qint64(frame.mcusWide) * frame.maxAcross * 8 * (3 + qint64(frame.components.size()));
    return std::max(most, planes + rows + receiver);
}

// The component's plane. Each row of blocks is transformed aside and then
// written where the coefficients of the rows already read stood, when it
// is made over them: the coefficients of the rows below start further on.
Plane Transformed(Component& k) {
    Plane plane;
    plane.stride = std::size_t(k.blocksWide) * std::size_t(k.samplesAcross);
    const std::size_t rowBytes = plane.stride * std::size_t(k.samplesDown);
    const std::size_t total = rowBytes * std::size_t(k.blocksHigh);
    if (!TransformedInPlace(k)) {
        plane.samples.reset(static_cast<std::uint8_t*>(std::malloc(total)));
        if (!plane.samples)
            throw std::bad_alloc();
    }
    std::uint8_t* into = plane.samples ? plane.samples.get() : k.ac.Bytes();
    std::vector<std::uint8_t> strip(rowBytes);
    for (int y = 0; y < k.blocksHigh; ++y) {
        for (int x = 0; x < k.blocksWide; ++x)
            k.transform(k, std::size_t(y) * std::size_t(k.blocksWide) + std::size_t(x),
                        strip.data() + std::size_t(x) * std::size_t(k.samplesAcross), plane.stride);
        std::memcpy(into + std::size_t(y) * rowBytes, strip.data(), rowBytes);
    }
    if (!plane.samples)
        plane.samples = k.ac.Release(total);
    return plane;
}

// The picture's rows from the components' planes.
void GiveRows(const Frame& frame, int eighths, const std::vector<Plane>& planes,
              JpegColours colours, const std::function<void(const uchar* row)>& row) {
    const int width = (frame.width * eighths + 7) / 8;
    const int height = (frame.height * eighths + 7) / 8;
    const std::size_t count = frame.components.size();
    std::vector<std::vector<std::uint8_t>> widened(count,
                                                   std::vector<std::uint8_t>(std::size_t(width)));
    std::vector<uchar> rgb(std::size_t(width) * 3);
    std::array<const std::uint8_t*, 4> rows{};
    for (int y = 0; y < height; ++y) {
        for (std::size_t c = 0; c < count; ++c) {
            const Component& k = frame.components[c];
            const std::uint8_t* samples =
                planes[c].samples.get() + std::size_t(y / k.widenDown) * planes[c].stride;
            if (k.widenAcross == 1) {
                rows[c] = samples;
                continue;
            }
            // Each sample taken `widenAcross` times, a power of two.
            const int shift = std::countr_zero(unsigned(k.widenAcross));
            for (int x = 0; x < width; ++x)
                widened[c][std::size_t(x)] = samples[x >> shift];
            rows[c] = widened[c].data();
        }
        RowToRgb(colours, rows, width, rgb.data());
        row(rgb.data());
    }
}

// The decode goes through the file once for each component: the first
// time for every DC scan and the first component's AC scans, then for the
// AC scans of each other component, whose coefficients are transformed and
// let go before the next one's are read. What it holds at once is then one
// component's coefficients, not the picture's.
class ScaledDecode {
public:
    ScaledDecode(JpegWindow& file, int eighths, QSize size,
                 std::chrono::steady_clock::time_point deadline)
        : file(file), eighths(eighths), size(size), deadline(deadline) {}

    ScaledDecodeEnd Run(const std::function<void(const uchar* row)>& row) {
        std::vector<Plane> planes;
        for (std::size_t c = 0; c == 0 || c < frame.components.size(); ++c) {
            if (const std::optional<ScaledDecodeEnd> stop = Pass(int(c)))
                return *stop;
            if (!haveFrame)
                return ScaledDecodeEnd::Corrupt;
            // The tables in force at the end, as libjpeg takes them.
            Component& k = frame.components[c];
            SetTransform(k, tables.quant[std::size_t(k.quantTable)]);
            k.sent = std::vector<std::uint64_t>();
            planes.push_back(Transformed(k));
            k.ac.Assign(0, 0);
            k.dc = std::vector<std::int16_t>();
        }
        GiveRows(frame, eighths, planes, ColoursOf(frame.components, tables.adobeTransform), row);
        return cutShort || !ended ? ScaledDecodeEnd::CutShort : ScaledDecodeEnd::Whole;
    }

private:
    // One pass through the file, reading the AC scans of component `ac`,
    // and on the first the frame and the DC scans; an end when the decode
    // ends there.
    std::optional<ScaledDecodeEnd> Pass(int ac) {
        const bool first = ac == 0;
        tables = JpegTables();
        int scans = 0;
        const std::uint8_t* at = file.Start();
        if (file.End() - at < 4 || at[0] != 0xFF || at[1] != 0xD8)
            return ScaledDecodeEnd::Corrupt;
        at += 2;
        while (const std::optional<JpegSegment> segment = file.NextSegment(at)) {
            const std::uint8_t marker = segment->marker;
            const std::uint8_t* body = segment->body;
            const std::uint8_t* bodyEnd = segment->end;
            at = bodyEnd;
            if (marker == 0xD9) {
                ended = true;
                break;
            }
            if (marker == 0xC2 || marker == 0xCA) {
                if (!first)
                    continue;
                arithmetic = marker == 0xCA;
                if (haveFrame ||
                    !ReadFrameHeader(body, bodyEnd, frame.width, frame.height, frame.components) ||
                    !Lay(frame, eighths))
                    return haveFrame ? ScaledDecodeEnd::Corrupt : ScaledDecodeEnd::NotHandled;
                if (QSize((frame.width * eighths + 7) / 8, (frame.height * eighths + 7) / 8) !=
                    size)
                    return ScaledDecodeEnd::Corrupt;
                for (Component& k : frame.components)
                    k.dc.assign(BlocksOf(k), 0);
                haveFrame = true;
            } else if (IsFrameMarker(marker)) {
                return ScaledDecodeEnd::NotHandled; // sequential, lossless, hierarchical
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
                // Arithmetic coding needs no tables: its statistics start empty.
                for (const Component* k : scan.components) {
                    const HuffmanTable& table = dc ? tables.dc[std::size_t(k->dcTable)]
                                                   : tables.ac[std::size_t(k->acTable)];
                    if (!arithmetic && !table.defined && !(dc && scan.previousBit != 0))
                        return ScaledDecodeEnd::Corrupt;
                }
                const bool wanted =
                    dc ? first : scan.components.front() == &frame.components[std::size_t(ac)];
                if (wanted) {
                    if (!dc && !frame.components[std::size_t(ac)].sent.size())
                        Allocate(frame.components[std::size_t(ac)]);
                    if (const std::optional<ScaledDecodeEnd> stop = Decode(bodyEnd, scan, at))
                        return stop;
                }
            }
        }
        if (haveFrame && frame.components[std::size_t(ac)].sent.empty())
            Allocate(frame.components[std::size_t(ac)]);
        return std::nullopt;
    }

    static void Allocate(Component& k) {
        const std::size_t blocks = BlocksOf(k);
        k.ac.Assign(blocks * k.acKept, blocks * k.acKept / WideShare);
        k.sent.assign(blocks, 0);
    }

    // The scan from `data` on; an end when the decode ends there, and then
    // where its bytes end.
    std::optional<ScaledDecodeEnd> Decode(const std::uint8_t* data, const Scan& scan,
                                          const std::uint8_t*& past) {
        for (Component* k : scan.components) {
            k->predictor = 0;
            k->dcContext = 0;
        }
        if (arithmetic) {
            ArithmeticScanDecoder decoder(file, data, scan, tables);
            return DecodeWith(scan, decoder, past);
        }
        ScanDecoder decoder(file, data, scan, tables.dc, tables.ac);
        return DecodeWith(scan, decoder, past);
    }

    // Not inlined: with both decoders' loops in one function the compiler
    // lays out the Huffman ones worse, and they ran a tenth slower.
    template <typename Decoder>
    [[gnu::noinline]] std::optional<ScaledDecodeEnd> DecodeWith(const Scan& scan, Decoder& decoder,
                                                                const std::uint8_t*& past) {
        if (!DecodeScan(frame, scan, tables.restartInterval, decoder, deadline))
            return ScaledDecodeEnd::TooLong;
        if (decoder.Overflowed())
            return ScaledDecodeEnd::NotHandled;
        cutShort = cutShort || decoder.RanOut();
        past = decoder.Position();
        return std::nullopt;
    }

    JpegWindow& file;
    int eighths;
    QSize size;
    std::chrono::steady_clock::time_point deadline;
    JpegTables tables;
    Frame frame;
    bool haveFrame = false;
    bool arithmetic = false;
    bool ended = false;
    bool cutShort = false;
};

} // namespace

qint64 ScaledProgressiveBytes(QSize size, const std::vector<JpegSampling>& components, int eighths,
                              qint64 receiver) {
    Frame frame;
    frame.width = size.width();
    frame.height = size.height();
    for (const JpegSampling& sampling : components) {
        Component k;
        k.across = sampling.across;
        k.down = sampling.down;
        frame.components.push_back(std::move(k));
    }
    if (!Lay(frame, eighths))
        return 0;
    return DecodeBytes(frame, receiver);
}

ScaledDecodeEnd DecodeScaledProgressiveJpeg(JpegWindow& file, int eighths, QSize size,
                                            std::chrono::steady_clock::time_point deadline,
                                            const std::function<void(const uchar* row)>& row) {
    return ScaledDecode(file, eighths, size, deadline).Run(row);
}

ScaledDecodeEnd DecodeScaledProgressiveJpeg(QByteArrayView data, int eighths, QSize size,
                                            std::chrono::steady_clock::time_point deadline,
                                            const std::function<void(const uchar* row)>& row) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data.data());
    JpegWindow file(begin, begin + data.size());
    return DecodeScaledProgressiveJpeg(file, eighths, size, deadline, row);
}
