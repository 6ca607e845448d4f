#pragma once

#include <cstdint>
#include <optional>

// The marker segments of a JPEG file (ITU T.81, B.1), found without reading
// anything but their markers and lengths.

struct JpegSegment {
    std::uint8_t marker = 0;
    const std::uint8_t* begin = nullptr; // the segment's 0xFF
    const std::uint8_t* body = nullptr;  // past the marker and its length
    const std::uint8_t* end = nullptr;   // past the segment
};

// The next segment that begins at or after `at`: fill bytes, restart and
// standalone markers are stepped over, and so is entropy-coded data when
// `at` stands in it. End of image gives a segment of no body. Nothing when
// the data ends first or a length runs past it.
std::optional<JpegSegment> NextJpegSegment(const std::uint8_t* at, const std::uint8_t* end);

// Past the entropy-coded data that begins at `at`: its 0xFF bytes are stuffed
// with a zero and its restart markers stay inside.
const std::uint8_t* SkipEntropyCodedData(const std::uint8_t* at, const std::uint8_t* end);

inline bool IsRestartMarker(std::uint8_t marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

inline int Big16(const std::uint8_t* at) {
    return (at[0] << 8) | at[1];
}

// A start-of-frame marker: baseline, extended, progressive or lossless, with
// Huffman or arithmetic coding.
inline bool IsFrameMarker(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}
