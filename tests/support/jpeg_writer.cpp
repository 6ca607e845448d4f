/*
 * Builds a whole JPEG in memory: header and table segments first, then the bit stream of the coded
 * blocks, then the end marker. FlatJpeg turns the seed's colour into three component levels; as
 * the blocks of a component are all alike, one DC value each is enough. DcCodes derives its codes
 * from the same counts that go into the file, so a decoder rebuilds the same codes. The order of
 * the appends is the order of the file.
 */
#include "jpeg_writer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The standard luminance DC table (categories 0 to 11), used for all three
// components; a flat block has no AC coefficient, so the AC table holds the
// end of block alone.
constexpr std::array<std::uint8_t, 16> DcCodeCounts = {0, 1, 5, 1, 1, 1, 1, 1,
                                                       1, 0, 0, 0, 0, 0, 0, 0};
constexpr int DcCategories = 12;

// Collects bits, highest first, and appends each full byte to the caller's array. Up to seven bits
// wait here, so nothing else may be appended between the first write and finish().
class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : out(out) {}

    void write(std::uint32_t bits, int length) {
        for (int i = length - 1; i >= 0; --i) {
            current = static_cast<std::uint8_t>((current << 1) | ((bits >> i) & 1));
            if (++filled == 8)
                flush();
        }
    }

    // The last byte is padded with ones.
    void finish() {
        while (filled != 0)
            write(1, 1);
    }

private:
    void flush() {
        out.append(static_cast<char>(current));
        // In coded data 0xFF begins a marker; the zero after it tells a decoder that it is plain
        // data.
        if (current == 0xFF)
            out.append('\0');
        current = 0;
        filled = 0;
    }

    QByteArray& out;
    std::uint8_t current = 0;
    int filled = 0;
};

void AppendWord(QByteArray& out, int value) {
    out.append(static_cast<char>((value >> 8) & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
}

void AppendSegment(QByteArray& out, std::uint8_t marker, const QByteArray& body) {
    out.append(static_cast<char>(0xFF));
    out.append(static_cast<char>(marker));
    // The length counts its own two bytes but not the marker: a body of 14 bytes is written as 16.
    AppendWord(out, static_cast<int>(body.size()) + 2);
    out.append(body);
}

// The number of bits the magnitude needs: 0 gives 0, 5 gives 3 and -184 gives 8.
int Category(int value) {
    int category = 0;
    for (int magnitude = std::abs(value); magnitude != 0; magnitude >>= 1)
        ++category;
    return category;
}

// The canonical Huffman code of each DC category.
struct DcCodes {
    std::array<std::uint32_t, DcCategories> code{};
    std::array<int, DcCategories> length{};

    DcCodes() {
        std::uint32_t next = 0;
        int symbol = 0;
        // Codes count up within a length and gain a zero bit on the way to the next: 00, then 010
        // to 110, then 1110.
        for (int bits = 1; bits <= 16; ++bits) {
            for (int i = 0; i < DcCodeCounts[bits - 1]; ++i, ++symbol) {
                code[symbol] = next++;
                length[symbol] = bits;
            }
            next <<= 1;
        }
    }
};

std::uint8_t Clamp(double value) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, value))));
}

} // namespace

FlatColour FlatJpegColour(int seed) {
    return {(seed * 97 + 40) % 256, (seed * 57 + 120) % 256, (seed * 31 + 200) % 256};
}

QByteArray FlatJpeg(int seed, int width, int height) {
    const FlatColour colour = FlatJpegColour(seed);
    const double red = colour.red;
    const double green = colour.green;
    const double blue = colour.blue;
    // Seed 0 has the colour 40, 120, 200 and so the levels 105, 181 and 81.
    const std::array<std::uint8_t, 3> levels = {
        Clamp(0.299 * red + 0.587 * green + 0.114 * blue),
        Clamp(128 - 0.168736 * red - 0.331264 * green + 0.5 * blue),
        Clamp(128 + 0.5 * red - 0.418688 * green - 0.081312 * blue)};

    QByteArray out("\xFF\xD8", 2);
    AppendSegment(out, 0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    AppendSegment(out, 0xFE, "seed " + QByteArray::number(seed));

    QByteArray quantisation(1, '\0');
    // Divisors of 1 let the DC values be stored without rounding.
    quantisation.append(64, '\1');
    AppendSegment(out, 0xDB, quantisation);

    QByteArray frame(1, '\x08');
    AppendWord(frame, height);
    AppendWord(frame, width);
    frame.append('\x03');
    for (char id = 1; id <= 3; ++id)
        frame.append(id).append('\x11').append('\0');
    AppendSegment(out, 0xC0, frame);

    QByteArray dcTable(1, '\0');
    for (std::uint8_t count : DcCodeCounts)
        dcTable.append(static_cast<char>(count));
    for (char category = 0; category < DcCategories; ++category)
        dcTable.append(category);
    AppendSegment(out, 0xC4, dcTable);
    QByteArray acTable(1, '\x10');
    acTable.append('\x01').append(15, '\0').append('\0');
    AppendSegment(out, 0xC4, acTable);

    QByteArray scan(1, '\x03');
    for (char id = 1; id <= 3; ++id)
        scan.append(id).append('\0');
    scan.append('\0').append('\x3F').append('\0');
    AppendSegment(out, 0xDA, scan);

    // A flat block's only coefficient is its DC, eight times its level
    // around 128; each block codes the change from the one before.
    static const DcCodes codes;
    BitWriter bits(out);
    std::array<int, 3> previous = {0, 0, 0};
    // Sides round up to whole blocks: 33 by 24 takes 5 x 3 = 15.
    const int blocks = ((width + 7) / 8) * ((height + 7) / 8);
    for (int block = 0; block < blocks; ++block) {
        for (int component = 0; component < 3; ++component) {
            const int dc = 8 * (levels[component] - 128);
            const int difference = dc - previous[component];
            previous[component] = dc;
            const int category = Category(difference);
            bits.write(codes.code[category], codes.length[category]);
            // A negative difference moves to the lower half of its category's range: -184 in
            // category 8 becomes 71. From the second block on the difference is 0, which writes no
            // extra bits.
            const int extra = difference >= 0 ? difference : difference + (1 << category) - 1;
            bits.write(static_cast<std::uint32_t>(extra), category);
            bits.write(0, 1); // end of block
        }
    }
    // The waiting bits must reach the array before the end marker does.
    bits.finish();
    out.append("\xFF\xD9", 2);
    return out;
}
