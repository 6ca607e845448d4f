/*
 * Supplies the bits and tables for Huffman decoding of JPEG scans. BitReader keeps its unread bits
 * at the top of a 64-bit buffer, `count` of them; fill adds whole bytes below those, and restart
 * empties the buffer between intervals. ReadHuffmanTables builds a direct lookup for codes of up
 * to 9 bits and per-length bounds, which DecodeLongSymbol searches for the longer ones.
 */
#include "jpeg/huffman_bits.h"

#include "jpeg/jpeg_segments.h"

#include <algorithm>
#include <cstring>

void BitReader::fill() {
    Ahead();
    // Eight bytes at once where none of them is 0xFF, which only stuffing
    // and markers hold: as many as fit the buffer.
    if (!atMarker && end - at >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        // Puts the first byte of the data at the top on a little-endian machine.
        word = __builtin_bswap64(word);
        const std::uint64_t inverted = ~word;
        // A 0xFF byte is zero in `inverted`, and this expression is nonzero exactly when some byte
        // there is zero.
        if (((inverted - 0x0101010101010101u) & ~inverted & 0x8080808080808080u) == 0) {
            // With 20 bits held, 5 bytes are taken and `count` becomes 60. `count` must be at most
            // 56 here: taking no bytes would shift by 64, which is undefined.
            const int take = (64 - count) / 8;
            buffer |= (word >> (64 - 8 * take)) << (64 - count - 8 * take);
            at += take;
            count += 8 * take;
            return;
        }
    }
    while (count <= 56) {
        std::uint8_t byte = 0;
        if (atMarker || at >= end) {
            padded += 8;
        } else if (at[0] != 0xFF) {
            byte = *at++;
        } else if (at + 1 < end && at[1] == 0x00) {
            at += 2;
            byte = 0xFF;
        } else {
            // `at` stays on the 0xFF, where restart looks for the marker.
            atMarker = true;
            padded += 8;
        }
        buffer |= std::uint64_t(byte) << (56 - count);
        count += 8;
    }
}

void BitReader::restart() {
    Ahead();
    // Taken before the counts it may depend on are cleared.
    ranOut = RanOut();
    buffer = 0;
    count = 0;
    padded = 0;
    while (at + 1 < end && at[0] == 0xFF && at[1] == 0xFF)
        ++at;
    if (at + 1 < end && at[0] == 0xFF && IsRestartMarker(at[1])) {
        at += 2;
        atMarker = false;
    }
}

int DecodeLongSymbol(BitReader& reader, const HuffmanTable& table) {
    const int code = reader.peek(16);
    for (int length = 10; length <= 16; ++length) {
        const int prefix = code >> (16 - length);
        // Lengths without codes have a maxCode of -1, so no prefix matches them.
        if (prefix <= table.maxCode[length]) {
            reader.skip(length);
            return table
                .values[(table.valuePointer[length] + prefix - table.minCode[length]) & 0xFF];
        }
    }
    reader.skip(16);
    return 0; // corrupt data: read as nothing
}

bool ReadHuffmanTables(const std::uint8_t* at, const std::uint8_t* end,
                       std::array<HuffmanTable, 4>& dcTables,
                       std::array<HuffmanTable, 4>& acTables) {
    while (at + 17 <= end) {
        const int tableClass = at[0] >> 4;
        const int index = at[0] & 0x0F;
        const std::uint8_t* counts = at + 1;
        int total = 0;
        for (int length = 0; length < 16; ++length)
            total += counts[length];
        if (index > 3 || tableClass > 1 || total > 256 || at + 17 + total > end)
            return false;
        HuffmanTable& table = tableClass == 0 ? dcTables[index] : acTables[index];
        // Clears the lookup entries of an earlier definition.
        table = HuffmanTable();
        int code = 0;
        int k = 0;
        for (int length = 1; length <= 16; ++length) {
            table.valuePointer[length] = k;
            table.minCode[length] = code;
            for (int n = 0; n < counts[length - 1]; ++n, ++code, ++k) {
                // Codes of an over-full table that no longer fit their length
                // are never looked up.
                if (length <= 9 && code < (1 << length)) {
                    // Code 101 of length 3 fills entries 320 to 383, all the 9-bit values that
                    // begin with it.
                    const int first = code << (9 - length);
                    for (int fill = 0; fill < (1 << (9 - length)); ++fill)
                        table.fast[std::size_t(first + fill)] =
                            std::uint16_t(length << 8 | at[17 + k]);
                }
            }
            table.maxCode[length] = counts[length - 1] ? code - 1 : -1;
            code <<= 1;
        }
        table.maxCode[17] = 0x7FFFFFFF;
        std::copy(at + 17, at + 17 + total, table.values.begin());
        table.defined = true;
        at += 17 + total;
    }
    return true;
}
