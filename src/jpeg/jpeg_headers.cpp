/*
 * Reads one table or setting segment, chosen by its marker, into the tables that a decode carries
 * from scan to scan. A segment replaces just the entries it names, so earlier ones stay in force.
 * On Malformed, quantisation tables read before the bad one are already stored.
 */
#include "jpeg/jpeg_headers.h"

TableSegment ReadTableSegment(std::uint8_t marker, const std::uint8_t* body,
                              const std::uint8_t* end, JpegTables& tables) {
    switch (marker) {
    case 0xC4:
        return ReadHuffmanTables(body, end, tables.dc, tables.ac) ? TableSegment::Read
                                                                  : TableSegment::Malformed;
    case 0xDB:
        for (const std::uint8_t* table = body; table < end;) {
            const bool wide = (table[0] >> 4) != 0;
            const std::size_t index = table[0] & 0x03;
            // A byte of precision and index, then 64 values of one or two bytes: 65 or 129 bytes,
            // checked before the values are read.
            if (end - table < 1 + (wide ? 128 : 64))
                return TableSegment::Malformed;
            // The values come in zig-zag order: the third one sent, z = 2, goes to natural index
            // 8.
            for (std::size_t z = 0; z < 64; ++z)
                tables.quant[index][NaturalOrder[z]] =
                    wide ? Big16(table + 1 + 2 * z) : table[1 + z];
            table += 1 + (wide ? 128 : 64);
        }
        return TableSegment::Read;
    case 0xDD:
        if (end - body < 2)
            return TableSegment::Malformed;
        tables.restartInterval = Big16(body);
        return TableSegment::Read;
    case 0xCC:
        // The conditioning of arithmetic coding (B.2.4.4).
        for (const std::uint8_t* entry = body; end - entry >= 2; entry += 2) {
            const std::size_t index = entry[0] & 0x0F;
            if (index >= 4)
                continue;
            const int lower = entry[1] & 0x0F;
            const int upper = entry[1] >> 4;
            // 0x10 gives lower 0 and upper 1; a pair with lower above upper is passed over and the
            // earlier one stays.
            if ((entry[0] >> 4) == 0 && lower <= upper)
                tables.conditioning[index] = {lower, upper};
            else if ((entry[0] >> 4) == 1)
                tables.acConditioning[index] = entry[1];
        }
        return TableSegment::Read;
    case 0xEE:
        // Adobe's segment: its transform says whether three colours are
        // RGB (0) and four are CMYK (0) or YCCK (2).
        if (end - body >= 12 && std::equal(body, body + 5, "Adobe"))
            tables.adobeTransform = body[11];
        return TableSegment::Read;
    default:
        return TableSegment::Other;
    }
}
