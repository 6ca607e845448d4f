/*
 * Walks the segments of a JPEG in memory once, gathering tables and the frame on the way, and
 * rebuilds one DC value per block and component. Each scan header is checked against the frame and
 * the tables read so far. A DC scan that fits its components' progression is entropy-decoded into
 * their `dc` arrays; the data of other scans is stepped over. After the last segment those arrays
 * are dequantised, upsampled and converted to RGB. The order matters: the frame must come before
 * any scan, since it sizes the arrays that the scans write into.
 */
#include "preview/preview_progressive_jpeg.h"

#include "jpeg/arithmetic_decoder.h"
#include "jpeg/huffman_bits.h"
#include "jpeg/jpeg_bounds.h"
#include "jpeg/jpeg_colours.h"
#include "jpeg/jpeg_headers.h"
#include "jpeg/jpeg_segments.h"
#include "jpeg/scan_blocks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// Follows the JPEG standard (ITU T.81): markers in B.1, Huffman tables in
// C and F.2.2.3, progressive DC scans in G.1.2.1.

namespace {

// A component's DC values, one per block in rows of `blocksWide`, with the state that decoding
// carries along. `predictor` runs from block to block within a scan and is reset at its start and
// at each restart, while `dcPosition` lasts from scan to scan.
struct Component : FrameComponent {
    std::vector<std::int16_t> dc;
    int predictor = 0;
    // The bit position of the last DC scan read for it (G.1.1.1.1: a first
    // scan, then refinements of one bit each down to 0); -1 before any.
    int dcPosition = -1;
};

struct Frame : FrameOf<Component> {
    bool arithmetic = false;
};

// The DC coefficients of every block and the picture of one pixel per block.
qint64 HeldBytes(const Frame& frame) {
    // The picture's sides are rounded up to whole blocks, at four bytes a pixel: 100 x 50 gives 13
    // x 7 pixels, 364 bytes. The first factor is widened to 64 bits so that the product cannot
    // overflow an int.
    qint64 held = qint64((frame.width + 7) / 8) * ((frame.height + 7) / 8) * 4;
    for (const Component& component : frame.components)
        held += qint64(component.blocksWide) * component.blocksHigh * 2;
    return held;
}

bool ReadFrame(const std::uint8_t* at, const std::uint8_t* end, qint64 pixelBudget,
               qint64 byteBudget, Frame& frame) {
    // Both budgets are checked before the arrays are allocated, so a header that claims a huge
    // frame costs no memory. The byte check has to wait for the block layout, which it counts
    // from.
    if (!ReadFrameHeader(at, end, frame.width, frame.height, frame.components) ||
        qint64(frame.width) * frame.height > pixelBudget)
        return false;
    frame.LayBlocks();
    if (HeldBytes(frame) > byteBudget)
        return false;
    // Zero is what a block keeps if no scan reaches it, and `Sample` turns it into 128, the middle
    // of the range.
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
        // The bit is put into the two's complement value, so it works for negative values too: -6
        // refined at position 0 by a set bit becomes -5. The mask keeps the sign bit out of what
        // is added. The predictor plays no part in a refinement.
        if (reader.bit())
            coefficient = static_cast<std::int16_t>(coefficient | ((1 << bitPosition) & 0x7FFF));
        return;
    }
    // An 8-bit picture's DC differences have at most 11 bits; more is corrupt data.
    const int size = DecodeSymbol(reader, table);
    // Size 0 means the same DC as the block before. A size above 11 also counts as no difference
    // and takes no further bits, so corrupt data does not stop the scan.
    const int difference = size > 0 && size <= 11 ? Extend(reader.bits(size), size) : 0;
    // Clamped at every block, because corrupt differences that all point one way would otherwise
    // add up until the int overflows.
    component.predictor = std::clamp(component.predictor + difference, -0x8000, 0x7FFF);
    // The predictor stays in the scan's own units and only the stored value is shifted: 5 at bit
    // position 1 is stored as 10. The shift is done in 64 bits so that the clamp sees the full
    // result.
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
    // With a first scan at position 1, `dcPosition` becomes 1, and a refinement from 1 to 0 is
    // then accepted. The same refinement sent again fails, as the position is 0 by then. One
    // component out of step rules out the whole scan.
    return std::all_of(scan.components.begin(), scan.components.end(), [&scan](Component* k) {
        if (!scan.refining)
            return k->dcPosition < 0;
        return k->dcPosition == scan.previousPosition &&
               scan.bitPosition == scan.previousPosition - 1;
    });
}

void DecodeHuffmanDcScan(const std::uint8_t* begin, const std::uint8_t* end, const Frame& frame,
                         const Scan& scan, const std::array<HuffmanTable, 4>& dcTables,
                         int restartInterval) {
    BitReader reader(begin, end);
    for (Component* component : scan.components)
        component->predictor = 0;
    ForEachBlockOfScan(
        frame, scan.components, restartInterval,
        [&](Component& component, int x, int y) {
            DecodeBlockDc(reader, component, dcTables[component.dcTable], x, y, scan.refining,
                          scan.bitPosition);
        },
        [&] {
            // The predictors are cleared together with the reader's restart, since the first
            // difference after a restart counts from zero.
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
        frame, scan.components, restartInterval,
        [&](Component& component, int x, int y) {
            std::int16_t& coefficient =
                component.dc[static_cast<std::size_t>(y) * component.blocksWide + x];
            if (scan.refining) {
                if (decoder.decodeEven())
                    coefficient =
                        static_cast<std::int16_t>(coefficient | ((1 << scan.bitPosition) & 0x7FFF));
                return;
            }
            // Contexts belong to a component but statistics to a table, which two components may
            // share. The index comes from pointer distance, so the scan's components must be
            // elements of `frame.components` itself, not copies.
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

bool ReadScan(const std::uint8_t* at, const std::uint8_t* end, Frame& frame,
              const std::array<HuffmanTable, 4>& dcTables, Scan& scan, bool& isDcScan) {
    ScanBand band;
    if (!ReadScanHeader(at, end, frame.components, scan.components, band))
        return false;
    isDcScan = band.start == 0;
    scan.previousPosition = band.previousBit;
    scan.refining = scan.previousPosition != 0;
    scan.bitPosition = band.bit;
    // Only a first DC scan coded by Huffman looks up a table. Refinements read plain bits and
    // arithmetic scans use conditioning instead, so neither is turned down for a missing table.
    if (!isDcScan || scan.refining || frame.arithmetic)
        return true;
    return std::all_of(scan.components.begin(), scan.components.end(),
                       [&dcTables](const Component* k) { return dcTables[k->dcTable].defined; });
}

std::uint8_t Sample(int dc, int quant) {
    // A DC coefficient is eight times the block's mean, less the level shift of 128. Adding 4
    // before the shift rounds to nearest: dc 10 with quant 16 gives 164 >> 3 = 20, so 148.
    const std::int64_t level = ((std::int64_t(dc) * quant + 4) >> 3) + 128;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(level, 0, 255));
}

QImage Picture(const Frame& frame, const std::array<std::array<int, 64>, 4>& quant,
               JpegColours colours) {
    const int width = (frame.width + 7) / 8;
    const int height = (frame.height + 7) / 8;
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    const auto sampleAt = [&](const Component& k, int x, int y) {
        // Maps a pixel to the block of a component sampled more coarsely: with `across` 1 of a
        // maximum of 2, pixels 4 and 5 both take block 2.
        const int blockX = x * k.across / frame.maxAcross;
        const int blockY = y * k.down / frame.maxDown;
        return Sample(k.dc[static_cast<std::size_t>(blockY) * k.blocksWide + blockX],
                      quant[std::size_t(k.quantTable)][0]);
    };
    std::array<int, 4> sample{};
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            for (std::size_t c = 0; c < frame.components.size(); ++c)
                sample[c] = sampleAt(frame.components[c], x, y);
            line[x] = RgbOf(colours, sample);
        }
    }
    return picture;
}

} // namespace

std::optional<QImage> DecodeProgressiveJpegEighth(QByteArrayView data, qint64 pixelBudget,
                                                  qint64 byteBudget) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data.data());
    const std::uint8_t* end = begin + data.size();
    if (data.size() < 4 || begin[0] != 0xFF || begin[1] != 0xD8)
        return std::nullopt;
    JpegTables tables;
    Frame frame;
    bool haveFrame = false;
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
            // A second frame ends the decode, so the arrays and the progression reached always
            // belong to a single frame.
            if (haveFrame || !ReadFrame(body, bodyEnd, pixelBudget, byteBudget, frame))
                return std::nullopt;
            frame.arithmetic = marker == 0xCA;
            haveFrame = true;
        } else if (IsFrameMarker(marker)) {
            return std::nullopt; // sequential, lossless or hierarchical
        } else if (const TableSegment read = ReadTableSegment(marker, body, bodyEnd, tables);
                   read != TableSegment::Other) {
            if (read == TableSegment::Malformed)
                return std::nullopt;
        } else if (marker == 0xDA) {
            // AC scans and skipped DC scans count towards the limit too, since each one's data
            // still has to be searched for its end.
            if (!haveFrame || ++scans > JpegScanLimit)
                return std::nullopt;
            Scan scan;
            bool isDcScan = false;
            if (!ReadScan(body, bodyEnd, frame, tables.dc, scan, isDcScan))
                return std::nullopt;
            if (isDcScan && InProgression(scan)) {
                // The entropy-coded data starts right after the scan header. Its length is not
                // known yet, so the decoders are bounded by the end of the file.
                if (frame.arithmetic)
                    DecodeArithmeticDcScan(bodyEnd, end, frame, scan, tables.conditioning,
                                           tables.restartInterval);
                else
                    DecodeHuffmanDcScan(bodyEnd, end, frame, scan, tables.dc,
                                        tables.restartInterval);
                for (Component* component : scan.components)
                    component->dcPosition = scan.bitPosition;
            }
            // The next marker is searched for from the scan's start, not from where a decoder
            // stopped, so decoded, skipped and corrupt scans all resume at the same place.
            at = SkipEntropyCodedData(bodyEnd, end);
        }
    }
    // Running out of segments is no failure once there is a frame: the picture is made from
    // whatever DC scans came before.
    if (!haveFrame)
        return std::nullopt;
    QImage picture =
        Picture(frame, tables.quant, ColoursOf(frame.components, tables.adobeTransform));
    if (picture.isNull())
        return std::nullopt;
    return picture;
}
