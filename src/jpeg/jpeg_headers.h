#pragma once

#include "jpeg/arithmetic_decoder.h"
#include "jpeg/huffman_bits.h"
#include "jpeg/jpeg_segments.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// The headers of a JPEG (ITU T.81, B.2) as the hand-written decoders read
// them: the tables and settings that come before a scan, the frame's
// components and a scan's.

// What the table and setting segments give.
struct JpegTables {
    std::array<HuffmanTable, 4> dc;
    std::array<HuffmanTable, 4> ac;
    // By natural index; 1 where no table came.
    std::array<std::array<int, 64>, 4> quant = [] {
        std::array<std::array<int, 64>, 4> ones{};
        for (auto& table : ones)
            table.fill(1);
        return ones;
    }();
    std::array<DcConditioning, 4> conditioning{};
    std::array<int, 4> acConditioning = {DefaultAcConditioning, DefaultAcConditioning,
                                         DefaultAcConditioning, DefaultAcConditioning};
    int restartInterval = 0;
    int adobeTransform = -1; // Adobe's segment's colour transform, -1 without one
};

enum class TableSegment { Other, Read, Malformed };

// Reads a DHT, DQT, DRI, DAC or Adobe segment into `tables`; any other
// marker is Other.
TableSegment ReadTableSegment(std::uint8_t marker, const std::uint8_t* body,
                              const std::uint8_t* end, JpegTables& tables);

// The zig-zag order (A.3.6): the natural index of each coefficient sent.
inline constexpr std::array<std::uint8_t, 64> NaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// A component of the frame: its id, sampling factors and tables, and its
// block grid, padded to whole MCUs.
struct FrameComponent {
    int id = 0;
    int across = 1;
    int down = 1;
    int quantTable = 0;
    int dcTable = 0;
    int acTable = 0;
    int blocksWide = 0;
    int blocksHigh = 0;
};

// The frame's size, its largest sampling factors and its MCUs.
template <typename Component> struct FrameOf {
    int width = 0;
    int height = 0;
    int maxAcross = 1;
    int maxDown = 1;
    int mcusWide = 0;
    int mcusHigh = 0;
    std::vector<Component> components;

    // The MCUs and each component's blocks (A.2.4), from the size and factors.
    void LayBlocks() {
        for (const Component& k : components) {
            maxAcross = std::max(maxAcross, k.across);
            maxDown = std::max(maxDown, k.down);
        }
        mcusWide = (width + 8 * maxAcross - 1) / (8 * maxAcross);
        mcusHigh = (height + 8 * maxDown - 1) / (8 * maxDown);
        for (Component& k : components) {
            k.blocksWide = mcusWide * k.across;
            k.blocksHigh = mcusHigh * k.down;
        }
    }
};

// The frame header of an 8-bit picture of 1, 3 or 4 components, each of
// sampling factors from 1 to 4: its size and components (their `id`,
// `across`, `down` and `quantTable`); false for any other.
template <typename Component>
bool ReadFrameHeader(const std::uint8_t* at, const std::uint8_t* end, int& width, int& height,
                     std::vector<Component>& components) {
    if (end - at < 6 || at[0] != 8)
        return false;
    height = Big16(at + 1);
    width = Big16(at + 3);
    const int count = at[5];
    if (width == 0 || height == 0 || (count != 1 && count != 3 && count != 4) ||
        end - at < 6 + 3 * count)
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
        components.push_back(std::move(component));
    }
    return true;
}

// What a scan sends of its components' coefficients (G.1.1.1.1).
struct ScanBand {
    int start = 0; // the spectral selection, in zig-zag order
    int stop = 0;
    int previousBit = 0; // of a refinement: the bit position sent before
    int bit = 0;
};

// The scan header: at most four of the frame's components, each once, with
// their tables (`dcTable`, `acTable`, at most 3), and the band; false for
// any other.
template <typename Component>
bool ReadScanHeader(const std::uint8_t* at, const std::uint8_t* end,
                    std::vector<Component>& frameComponents, std::vector<Component*>& components,
                    ScanBand& band) {
    if (end - at < 1)
        return false;
    const int count = at[0];
    if (count < 1 || count > 4 || end - at < 1 + 2 * count + 3)
        return false;
    for (int c = 0; c < count; ++c) {
        const int id = at[1 + 2 * c];
        const auto found = std::find_if(frameComponents.begin(), frameComponents.end(),
                                        [id](const Component& k) { return k.id == id; });
        if (found == frameComponents.end() ||
            std::find(components.begin(), components.end(), &*found) != components.end())
            return false;
        found->dcTable = at[2 + 2 * c] >> 4;
        found->acTable = at[2 + 2 * c] & 0x0F;
        if (found->dcTable > 3 || found->acTable > 3)
            return false;
        components.push_back(&*found);
    }
    const std::uint8_t* tail = at + 1 + 2 * count;
    band.start = tail[0];
    band.stop = tail[1];
    band.previousBit = tail[2] >> 4;
    band.bit = tail[2] & 0x0F;
    return true;
}
