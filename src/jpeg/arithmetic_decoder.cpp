#include "jpeg/arithmetic_decoder.h"

#include "jpeg/jpeg_segments.h"

namespace {

// The probability estimation of Table D.2: Qe, the next state after a less
// and after a more probable symbol, and whether a less probable one swaps
// the sense of the more probable symbol. The last state, kept out of the
// table's own transitions, is the fixed probability of one half.
struct Estimate {
    std::uint16_t qe;
    std::uint8_t nextLps;
    std::uint8_t nextMps;
    bool swap;
};

constexpr std::array<Estimate, 114> Estimates = {{
    {0x5a1d, 1, 1, true},      {0x2586, 14, 2, false},    {0x1114, 16, 3, false},
    {0x080b, 18, 4, false},    {0x03d8, 20, 5, false},    {0x01da, 23, 6, false},
    {0x00e5, 25, 7, false},    {0x006f, 28, 8, false},    {0x0036, 30, 9, false},
    {0x001a, 33, 10, false},   {0x000d, 35, 11, false},   {0x0006, 9, 12, false},
    {0x0003, 10, 13, false},   {0x0001, 12, 13, false},   {0x5a7f, 15, 15, true},
    {0x3f25, 36, 16, false},   {0x2cf2, 38, 17, false},   {0x207c, 39, 18, false},
    {0x17b9, 40, 19, false},   {0x1182, 42, 20, false},   {0x0cef, 43, 21, false},
    {0x09a1, 45, 22, false},   {0x072f, 46, 23, false},   {0x055c, 48, 24, false},
    {0x0406, 49, 25, false},   {0x0303, 51, 26, false},   {0x0240, 52, 27, false},
    {0x01b1, 54, 28, false},   {0x0144, 56, 29, false},   {0x00f5, 57, 30, false},
    {0x00b7, 59, 31, false},   {0x008a, 60, 32, false},   {0x0068, 62, 33, false},
    {0x004e, 63, 34, false},   {0x003b, 32, 35, false},   {0x002c, 33, 9, false},
    {0x5ae1, 37, 37, true},    {0x484c, 64, 38, false},   {0x3a0d, 65, 39, false},
    {0x2ef1, 67, 40, false},   {0x261f, 68, 41, false},   {0x1f33, 69, 42, false},
    {0x19a8, 70, 43, false},   {0x1518, 72, 44, false},   {0x1177, 73, 45, false},
    {0x0e74, 74, 46, false},   {0x0bfb, 75, 47, false},   {0x09f8, 77, 48, false},
    {0x0861, 78, 49, false},   {0x0706, 79, 50, false},   {0x05cd, 48, 51, false},
    {0x04de, 50, 52, false},   {0x040f, 50, 53, false},   {0x0363, 51, 54, false},
    {0x02d4, 52, 55, false},   {0x025c, 53, 56, false},   {0x01f8, 54, 57, false},
    {0x01a4, 55, 58, false},   {0x0160, 56, 59, false},   {0x0125, 57, 60, false},
    {0x00f6, 58, 61, false},   {0x00cb, 59, 62, false},   {0x00ab, 61, 63, false},
    {0x008f, 61, 32, false},   {0x5b12, 65, 65, true},    {0x4d04, 80, 66, false},
    {0x412c, 81, 67, false},   {0x37d8, 82, 68, false},   {0x2fe8, 83, 69, false},
    {0x293c, 84, 70, false},   {0x2379, 86, 71, false},   {0x1edf, 87, 72, false},
    {0x1aa9, 87, 73, false},   {0x174e, 72, 74, false},   {0x1424, 72, 75, false},
    {0x119c, 74, 76, false},   {0x0f6b, 74, 77, false},   {0x0d51, 75, 78, false},
    {0x0bb6, 77, 79, false},   {0x0a40, 77, 48, false},   {0x5832, 80, 81, true},
    {0x4d1c, 88, 82, false},   {0x438e, 89, 83, false},   {0x3bdd, 90, 84, false},
    {0x34ee, 91, 85, false},   {0x2eae, 92, 86, false},   {0x299a, 93, 87, false},
    {0x2516, 86, 71, false},   {0x5570, 88, 89, true},    {0x4ca9, 95, 90, false},
    {0x44d9, 96, 91, false},   {0x3e22, 97, 92, false},   {0x3824, 99, 93, false},
    {0x32b4, 99, 94, false},   {0x2e17, 93, 86, false},   {0x56a8, 95, 96, true},
    {0x4f46, 101, 97, false},  {0x47e5, 102, 98, false},  {0x41cf, 103, 99, false},
    {0x3c3d, 104, 100, false}, {0x375e, 99, 93, false},   {0x5231, 105, 102, false},
    {0x4c0f, 106, 103, false}, {0x4639, 107, 104, false}, {0x415e, 103, 99, false},
    {0x5627, 105, 106, true},  {0x50e7, 108, 107, false}, {0x4b85, 109, 103, false},
    {0x5597, 110, 109, false}, {0x504f, 111, 107, false}, {0x5a10, 110, 111, true},
    {0x5522, 112, 109, false}, {0x59eb, 112, 111, true},  {0x5a1d, 113, 113, false},
}};

constexpr std::uint8_t EvenState = 113;
constexpr std::uint8_t MoreProbableOne = 0x80;

// A magnitude's top bit, doubled from `magnitude` for each decision of 1 from
// the bin X at `bin` on (Figures F.20, F.23), `bin` left at the last one
// read; 0 past 15 bits, which only corrupt data claims.
int MagnitudeCategory(ArithmeticDecoder& decoder, std::uint8_t*& bin, int magnitude) {
    while (decoder.decode(*bin)) {
        if ((magnitude <<= 1) == 0x8000)
            return 0;
        ++bin;
    }
    return magnitude;
}

// The value from a magnitude's top bit, its bits below from the bin M at
// `bin` (Figures F.21, F.24), and its sign.
int SignedValue(ArithmeticDecoder& decoder, std::uint8_t* bin, int magnitude, int sign) {
    int value = magnitude;
    while (magnitude >>= 1)
        if (decoder.decode(*bin))
            value |= magnitude;
    value += 1;
    return sign ? -value : value;
}

} // namespace

ArithmeticDecoder::ArithmeticDecoder(const std::uint8_t* begin, const std::uint8_t* end)
    : at(begin), end(end) {}

ArithmeticDecoder::ArithmeticDecoder(JpegWindow& window, const std::uint8_t* begin)
    : at(begin), end(window.End()), window(&window) {}

void ArithmeticDecoder::Ahead() {
    if (window && end - at < 16) {
        at = window->Ensure(at, 4096);
        end = window->End();
    }
}

std::uint8_t ArithmeticDecoder::nextByte() {
    if (atMarker)
        return 0;
    Ahead();
    if (at >= end) {
        ranOut = true;
        return 0;
    }
    if (at[0] != 0xFF)
        return *at++;
    while (at + 1 < end && at[1] == 0xFF)
        ++at;
    if (at + 1 < end && at[1] == 0x00) {
        at += 2;
        return 0xFF;
    }
    atMarker = true;
    return 0;
}

void ArithmeticDecoder::restart() {
    // The decoder may not have read all the bytes before the marker, which
    // are gone through a window at a time.
    for (;;) {
        Ahead();
        while (at + 1 < end && !(at[0] == 0xFF && at[1] != 0x00 && at[1] != 0xFF))
            ++at;
        if (at + 1 < end || !window || window->AtFileEnd())
            break;
    }
    if (at + 1 < end && IsRestartMarker(at[1])) {
        at += 2;
        atMarker = false;
    }
    c = 0;
    a = 0;
    ct = -16;
}

int ArithmeticDecoder::decode(std::uint8_t& bin) {
    // Renormalisation, reading a byte each time eight bits are used (D.2.6).
    while (a < 0x8000) {
        if (--ct < 0) {
            c = (c << 8) | nextByte();
            if ((ct += 8) < 0 && ++ct == 0)
                a = 0x8000; // the first two bytes are in
        }
        a <<= 1;
    }
    const Estimate& estimate = Estimates[bin & 0x7F];
    const std::uint32_t qe = estimate.qe;
    int symbol = bin >> 7;
    a -= qe;
    const std::uint32_t boundary = ct >= 0 ? a << ct : a;
    if (c >= boundary) {
        c -= boundary;
        if (a < qe) { // the conditional exchange: the more probable symbol after all
            a = qe;
            bin = static_cast<std::uint8_t>((bin & MoreProbableOne) | estimate.nextMps);
        } else {
            a = qe;
            bin = static_cast<std::uint8_t>(
                ((bin & MoreProbableOne) ^ (estimate.swap ? MoreProbableOne : 0)) |
                estimate.nextLps);
            symbol ^= 1;
        }
    } else if (a < 0x8000) {
        if (a < qe) {
            bin = static_cast<std::uint8_t>(
                ((bin & MoreProbableOne) ^ (estimate.swap ? MoreProbableOne : 0)) |
                estimate.nextLps);
            symbol ^= 1;
        } else {
            bin = static_cast<std::uint8_t>((bin & MoreProbableOne) | estimate.nextMps);
        }
    }
    return symbol;
}

int ArithmeticDecoder::decodeEven() {
    std::uint8_t bin = EvenState;
    return decode(bin);
}

int DecodeArithmeticDcDifference(ArithmeticDecoder& decoder, DcStatistics& statistics, int& context,
                                 DcConditioning conditioning) {
    // Figure F.19: a zero difference, or its sign, magnitude category and bits.
    std::uint8_t* bins = statistics.data() + context;
    if (decoder.decode(bins[0]) == 0) {
        context = 0;
        return 0;
    }
    const int sign = decoder.decode(bins[1]);
    std::uint8_t* bin = bins + 2 + sign;
    int magnitude = decoder.decode(*bin);
    if (magnitude != 0) {
        bin = statistics.data() + 20; // X1
        if ((magnitude = MagnitudeCategory(decoder, bin, magnitude)) == 0)
            return 0;
    }
    if (magnitude < ((1 << conditioning.lower) >> 1))
        context = 0;
    else if (magnitude > ((1 << conditioning.upper) >> 1))
        context = 12 + sign * 4;
    else
        context = 4 + sign * 4;
    return SignedValue(decoder, bin + 14, magnitude, sign);
}

int DecodeArithmeticAcValue(ArithmeticDecoder& decoder, AcStatistics& statistics, int z, int kx) {
    const int sign = decoder.decodeEven();
    std::uint8_t* bin = statistics.data() + 3 * (z - 1) + 2;
    int magnitude = decoder.decode(*bin);
    if (magnitude != 0 && decoder.decode(*bin)) {
        bin = statistics.data() + (z <= kx ? 189 : 217); // X2
        if ((magnitude = MagnitudeCategory(decoder, bin, 2)) == 0)
            return 0;
    }
    return SignedValue(decoder, bin + 14, magnitude, sign);
}
