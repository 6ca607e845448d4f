#pragma once

#include "jpeg/jpeg_window.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The entropy-coded bits of a scan and the Huffman decoding of JPEG (ITU
// T.81, C and F.2.2.3), for the hand-written progressive decoders.

// A Huffman table as the standard's decoder procedure reads it, with a
// lookup of the codes of up to nine bits.
struct HuffmanTable {
    std::array<int, 18> maxCode{};
    std::array<int, 17> minCode{};
    std::array<int, 17> valuePointer{};
    std::array<std::uint8_t, 256> values{};
    // For each nine-bit prefix: the length of its code << 8 | its value, or
    // 0 when its code is longer.
    std::array<std::uint16_t, 512> fast{};
    bool defined = false;
};

// The bits of one scan; past the data's end or a marker it gives zeros, as
// libjpeg does for a file cut short, and tells that it did.
class BitReader {
public:
    BitReader(const std::uint8_t* begin, const std::uint8_t* end) : at(begin), end(end) {}
    // The bits from `begin` in the window on, which it moves along.
    BitReader(JpegWindow& window, const std::uint8_t* begin)
        : at(begin), end(window.End()), window(&window) {}

    int peek(int n) {
        if (count < n)
            fill();
        return int(buffer >> (64 - n));
    }
    void skip(int n) {
        buffer <<= n;
        count -= n;
    }
    int bits(int n) {
        if (n == 0)
            return 0;
        const int value = peek(n);
        skip(n);
        return value;
    }
    int bit() { return bits(1); }
    // Past `n` bits, however many.
    void discard(int n) {
        while (n > 0) {
            const int some = n < 32 ? n : 32;
            peek(some);
            skip(some);
            n -= some;
        }
    }

    // A restart marker: the bits left in the byte are padding.
    void restart();

    // Where the bytes not read yet begin.
    const std::uint8_t* Position() const { return at; }

    // Whether the scan needed bits beyond its data: once the data ends,
    // only zeros are put in, so the bits of data left in the buffer, fewer
    // than none when zeros were read, only go down.
    bool RanOut() const { return ranOut || count < padded; }

private:
    void fill();
    // More of the window's bytes ahead, where they run short.
    void Ahead() {
        if (window && end - at < 16) {
            at = window->Ensure(at, 4096);
            end = window->End();
        }
    }

    const std::uint8_t* at;
    const std::uint8_t* end;
    std::uint64_t buffer = 0;
    int count = 0;
    int padded = 0; // the zeros put in past the data
    bool atMarker = false;
    bool ranOut = false;
    JpegWindow* window = nullptr;
};

// The symbol of a code longer than nine bits; 0 for one the table lacks.
int DecodeLongSymbol(BitReader& reader, const HuffmanTable& table);

// The next symbol of the table; 0 for a code that the table lacks.
inline int DecodeSymbol(BitReader& reader, const HuffmanTable& table) {
    if (const int entry = table.fast[std::size_t(reader.peek(9))]) {
        reader.skip(entry >> 8);
        return entry & 0xFF;
    }
    return DecodeLongSymbol(reader, table);
}

// The signed value of `size` bits (F.2.2.1, EXTEND).
inline int Extend(int value, int size) {
    return value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
}

// The tables of a DHT segment's body; false when it is malformed.
bool ReadHuffmanTables(const std::uint8_t* at, const std::uint8_t* end,
                       std::array<HuffmanTable, 4>& dcTables,
                       std::array<HuffmanTable, 4>& acTables);
