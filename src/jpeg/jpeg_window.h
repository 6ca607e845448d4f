#pragma once

#include "jpeg/jpeg_segments.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The bytes of a JPEG file as a decode goes through them, a window at a
// time, so that a decode that goes through the file more than once never
// holds it whole. A window over bytes already in memory is all of them.
class JpegWindow {
public:
    // Up to `most` more bytes of the file into `into`, from where the last
    // read ended; 0 at its end or on an error.
    using Read = std::function<std::size_t(std::uint8_t* into, std::size_t most)>;
    // Back to the file's start; false on an error.
    using Rewind = std::function<bool()>;

    JpegWindow(Read read, Rewind rewind);
    JpegWindow(const std::uint8_t* begin, const std::uint8_t* end);

    // From the file's start again: its first bytes.
    const std::uint8_t* Start();

    // `at`, a place in the window, where it now stands with at least `count`
    // bytes after it, or as many as the file has left.
    const std::uint8_t* Ensure(const std::uint8_t* at, std::size_t count);

    // The next marker segment from `at` on, whole in the window, `at` where
    // the window now holds it: entropy-coded data before it is gone through
    // a window at a time. Nothing at the file's end.
    std::optional<JpegSegment> NextSegment(const std::uint8_t*& at);

    // Past the bytes in the window.
    const std::uint8_t* End() const { return end; }
    // Whether the window holds the file's last byte.
    bool AtFileEnd() const { return finished; }

private:
    Read read;
    Rewind rewind;
    std::vector<std::uint8_t> buffer;
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;
    bool finished = false;
};
