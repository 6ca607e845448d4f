#include "jpeg/byte_coefficients.h"

#include <bit>
#include <new>

namespace {

constexpr std::size_t FirstTable = 1024;

std::uint64_t KeyOf(std::size_t index) {
    return std::uint64_t(index) + 1;
}

} // namespace

void ByteCoefficients::Assign(std::size_t count, std::size_t wideLimit) {
    // Zeroed by the system as they are first touched; a new table, as an
    // assignment would keep the old one's room.
    bytes.reset(static_cast<std::int8_t*>(count > 0 ? std::calloc(count, 1) : nullptr));
    if (count > 0 && !bytes)
        throw std::bad_alloc();
    table = std::vector<std::uint64_t>();
    used = 0;
    limit = wideLimit;
}

std::size_t ByteCoefficients::TableBytes(std::size_t wide) {
    // Kept at most half full, and doubled when it would be more.
    return std::bit_ceil(std::max(FirstTable, 2 * wide + 1)) * sizeof(std::uint64_t);
}

std::size_t ByteCoefficients::Probe(std::size_t index) const {
    const std::size_t mask = table.size() - 1;
    std::size_t at = std::size_t((KeyOf(index) * 0x9E3779B97F4A7C15u) >> 20) & mask;
    while (table[at] != 0 && (table[at] >> 16) != KeyOf(index))
        at = (at + 1) & mask;
    return at;
}

int ByteCoefficients::WideValue(std::size_t index) const {
    if (table.empty())
        return 0;
    return std::int16_t(std::uint16_t(table[Probe(index)] & 0xFFFF));
}

void ByteCoefficients::Grow() {
    std::vector<std::uint64_t> old(std::max(FirstTable, 2 * table.size()), 0);
    old.swap(table);
    for (const std::uint64_t entry : old) {
        if (entry != 0)
            table[Probe(std::size_t((entry >> 16) - 1))] = entry;
    }
}

bool ByteCoefficients::PutWide(std::size_t index, int value) {
    if (table.empty() || 2 * (used + 1) > table.size())
        Grow();
    std::uint64_t& entry = table[Probe(index)];
    if (entry == 0) {
        if (used == limit)
            return false;
        ++used;
    }
    entry = KeyOf(index) << 16 | std::uint16_t(value);
    return true;
}

AllocatedBytes ByteCoefficients::Release(std::size_t count) {
    table = std::vector<std::uint64_t>();
    used = 0;
    std::int8_t* kept = bytes.release();
    // Shrinking a large block moves no bytes: its pages past `count` go.
    if (void* smaller = count > 0 ? std::realloc(kept, count) : nullptr) {
        kept = static_cast<std::int8_t*>(smaller);
    } else if (count == 0) {
        std::free(kept);
        kept = nullptr;
    }
    return AllocatedBytes(reinterpret_cast<std::uint8_t*>(kept));
}
