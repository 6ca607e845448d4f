#pragma once

#include "jpeg/jpeg_window.h"

#include <array>
#include <cstdint>

// The arithmetic decoder of JPEG (ITU T.81, Annex D) and its decoding of DC
// differences (F.2.4.1) and AC values (F.2.4.2, G.2), for the scans of
// progressive files coded arithmetically. Past the data's end or a marker it
// reads zeros, as libjpeg does.

// The statistics of one DC table: bins S0, SS, SP, SN for each of the five
// contexts, then X1 … X15 and M2 … M15 (Table F.4); each bin holds its
// probability state and, in the top bit, its more probable symbol.
using DcStatistics = std::array<std::uint8_t, 64>;

// The statistics of one AC table: bins SE, S0 and SS (or SC, of a
// refinement) for each coefficient from the first AC one, then X2 … X15 and
// M2 … M15 twice, for coefficients up to the table's Kx and past it (Table
// F.5).
using AcStatistics = std::array<std::uint8_t, 256>;

class ArithmeticDecoder {
public:
    ArithmeticDecoder(const std::uint8_t* begin, const std::uint8_t* end);
    // The bytes from `begin` in the window on, which it moves along.
    ArithmeticDecoder(JpegWindow& window, const std::uint8_t* begin);

    // One decision, the bin's state brought up to date (D.2.4, D.2.5).
    int decode(std::uint8_t& bin);

    // One decision at the fixed probability of one half, which a refinement
    // of a DC coefficient uses.
    int decodeEven();

    // A restart marker: the decoder starts anew past it.
    void restart();

    // Whether a byte was wanted past the data's end: a marker ends a scan's
    // data, and the last bytes the coder would give as zeros are left out.
    bool RanOut() const { return ranOut; }

    // Where the bytes not read yet begin.
    const std::uint8_t* Position() const { return at; }

private:
    std::uint8_t nextByte();
    // More of the window's bytes ahead, where they run short.
    void Ahead();

    const std::uint8_t* at;
    const std::uint8_t* end;
    std::uint32_t c = 0;
    std::uint32_t a = 0;
    int ct = -16; // two bytes to read before the first decision
    bool atMarker = false;
    bool ranOut = false;
    JpegWindow* window = nullptr;
};

// The conditioning of a table's DC differences (DAC, B.2.4.4): differences
// below 2^(L-1) count as zero, above 2^(U-1) as large.
struct DcConditioning {
    int lower = 0;
    int upper = 1;
};

// The conditioning of a table's AC coefficients (DAC): those up to Kx, in
// zig-zag order, have their own magnitude statistics.
inline constexpr int DefaultAcConditioning = 5;

// The next DC difference of a component; `context` is its conditioning
// category, carried from block to block (F.1.4.4.1.2). Corrupt data that
// claims a magnitude of more than 15 bits gives no difference.
int DecodeArithmeticDcDifference(ArithmeticDecoder& decoder, DcStatistics& statistics, int& context,
                                 DcConditioning conditioning);

// The value of AC coefficient `z` (zig-zag), once its decisions of an end of
// band and of zeros before it have said that it is not zero: its sign, at the
// fixed estimate, its magnitude category and its bits (Figures F.21 to F.24).
// Corrupt data that claims a magnitude of more than 15 bits gives 0.
int DecodeArithmeticAcValue(ArithmeticDecoder& decoder, AcStatistics& statistics, int z, int kx);
