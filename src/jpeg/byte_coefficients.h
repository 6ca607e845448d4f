#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// Bytes from the C allocator: they can be given back in part, in place.
struct FreeBytes {
    void operator()(void* bytes) const { std::free(bytes); }
};
using AllocatedBytes = std::unique_ptr<std::uint8_t[], FreeBytes>;

// Coefficients of a picture's blocks held a byte each. Quantised as cameras
// and editors quantise, nearly all of a photo's AC coefficients lie within a
// byte (all of them in a noisy camera photo at quality 93; 1.2% of a zone
// plate's); the few larger ones stand in a table beside the bytes, which
// takes at most `wideLimit` of them.
class ByteCoefficients {
public:
    // `count` coefficients, all zero.
    void Assign(std::size_t count, std::size_t wideLimit);

    int Get(std::size_t index) const {
        const std::int8_t value = bytes[index];
        return value != Wide ? value : WideValue(index);
    }
    // The bytes of `count` coefficients from `first` when none of them
    // stands in the table, else null.
    const std::int8_t* Narrow(std::size_t first, std::size_t count) const {
        const std::int8_t* at = bytes.get() + first;
        int wide = 0;
        for (std::size_t i = 0; i < count; ++i)
            wide |= at[i] == Wide;
        return wide ? nullptr : at;
    }
    // `value` is within 16 bits; false when it needs the table and the
    // table is full, and the coefficient is then lost.
    bool Set(std::size_t index, int value) {
        if (value > Wide && value <= 127) {
            bytes[index] = std::int8_t(value);
            return true;
        }
        bytes[index] = Wide;
        return PutWide(index, value);
    }

    // What a table of `wide` coefficients holds, in bytes, at most.
    static std::size_t TableBytes(std::size_t wide);

    // The bytes themselves, for a transform to write its samples over those
    // of the coefficients it has read.
    std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(bytes.get()); }
    // The first `count` bytes as they stand, every coefficient let go and
    // the rest of the bytes given back.
    AllocatedBytes Release(std::size_t count);

private:
    static constexpr std::int8_t Wide = -128;

    int WideValue(std::size_t index) const;
    bool PutWide(std::size_t index, int value);
    std::size_t Probe(std::size_t index) const;
    void Grow();

    std::unique_ptr<std::int8_t[], FreeBytes> bytes;
    // Open addressing: (index + 1) << 16 | the value's 16 bits, 0 for none.
    std::vector<std::uint64_t> table;
    std::size_t used = 0;
    std::size_t limit = 0;
};
