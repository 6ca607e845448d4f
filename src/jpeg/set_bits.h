#pragma once

#include <array>
#include <bit>
#include <cstdint>

// Counting and finding the bits set in a block's 64 coefficient flags,
// inline and without a table lookup per bit: std::popcount without a POPCNT
// instruction calls the runtime's table, and a loop that clears one bit at
// a time mispredicts at its end.

// The bytes' own counts of bits set, a count in each byte.
inline std::uint64_t OnesOfBytes(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    return (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
}

// How many bits are set.
inline int Ones(std::uint64_t bits) {
    return int((OnesOfBytes(bits) * 0x0101010101010101u) >> 56);
}

// For each byte value and n: the place of its n-th bit set (from 0), 8 when
// it has no such bit.
inline const std::array<std::array<std::uint8_t, 8>, 256>& NthOneOfByte() {
    static const auto table = [] {
        std::array<std::array<std::uint8_t, 8>, 256> places{};
        for (int byte = 0; byte < 256; ++byte) {
            int n = 0;
            places[std::size_t(byte)].fill(8);
            for (int bit = 0; bit < 8; ++bit)
                if (byte >> bit & 1)
                    places[std::size_t(byte)][std::size_t(n++)] = std::uint8_t(bit);
        }
        return places;
    }();
    return table;
}

// The place of the n-th bit set (from 0, n < 64), counted from the lowest;
// -1 when fewer are set.
inline int NthOne(std::uint64_t bits, int n) {
    // Each byte the count of the bits set up to its end, at most 64.
    const std::uint64_t upTo = OnesOfBytes(bits) * 0x0101010101010101u;
    // The top bit of each byte whose count is past n.
    const std::uint64_t past =
        (upTo + std::uint64_t(127 - n) * 0x0101010101010101u) & 0x8080808080808080u;
    if (past == 0)
        return -1;
    const int byte = std::countr_zero(past) >> 3;
    const int before = int(((upTo << 8) >> (8 * byte)) & 0xFF);
    return 8 * byte +
           NthOneOfByte()[std::size_t((bits >> (8 * byte)) & 0xFF)][std::size_t(n - before)];
}
