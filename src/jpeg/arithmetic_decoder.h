#pragma once

#include <array>
#include <cstdint>

// The arithmetic decoder of JPEG (ITU T.81, Annex D) and its decoding of DC
// differences (F.2.4.1), for the DC scans of progressive files coded
// arithmetically. Past the data's end or a marker it reads zeros, as libjpeg
// does.

// The statistics of one DC table: bins S0, SS, SP, SN for each of the five
// contexts, then X1 … X15 and M2 … M15 (Table F.4); each bin holds its
// probability state and, in the top bit, its more probable symbol.
using DcStatistics = std::array<std::uint8_t, 64>;

class ArithmeticDecoder {
public:
    ArithmeticDecoder(const std::uint8_t* begin, const std::uint8_t* end);

    // One decision, the bin's state brought up to date (D.2.4, D.2.5).
    int decode(std::uint8_t& bin);

    // One decision at the fixed probability of one half, which a refinement
    // of a DC coefficient uses.
    int decodeEven();

    // A restart marker: the decoder starts anew past it.
    void restart();

private:
    std::uint8_t nextByte();

    const std::uint8_t* at;
    const std::uint8_t* end;
    std::uint32_t c = 0;
    std::uint32_t a = 0;
    int ct = -16; // two bytes to read before the first decision
    bool atMarker = false;
};

// The conditioning of a table's DC differences (DAC, B.2.4.4): differences
// below 2^(L-1) count as zero, above 2^(U-1) as large.
struct DcConditioning {
    int lower = 0;
    int upper = 1;
};

// The next DC difference of a component; `context` is its conditioning
// category, carried from block to block (F.1.4.4.1.2). Corrupt data that
// claims a magnitude of more than 15 bits gives no difference.
int DecodeArithmeticDcDifference(ArithmeticDecoder& decoder, DcStatistics& statistics, int& context,
                                 DcConditioning conditioning);
