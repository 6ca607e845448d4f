/*
 * Finds marker segments by hopping from one 0xFF to the next, with no state beyond the pointers
 * passed in.
 */
#include "jpeg/jpeg_segments.h"

#include <cstring>

const std::uint8_t* SkipEntropyCodedData(const std::uint8_t* at, const std::uint8_t* end) {
    while (at < end) {
        at = static_cast<const std::uint8_t*>(std::memchr(at, 0xFF, end - at));
        // A last 0xFF with nothing after it cannot be told from a marker yet, so this too gives
        // `end`.
        if (!at || at + 1 >= end)
            return end;
        const std::uint8_t next = at[1];
        // One byte on, not two: in FF FF DA the second 0xFF is the one that begins the marker.
        if (next == 0x00 || IsRestartMarker(next) || next == 0xFF)
            ++at;
        else
            return at;
    }
    return end;
}

std::optional<JpegSegment> NextJpegSegment(const std::uint8_t* at, const std::uint8_t* end) {
    while (at + 1 < end) {
        if (at[0] != 0xFF) {
            at = SkipEntropyCodedData(at, end);
            continue;
        }
        const std::uint8_t marker = at[1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (IsRestartMarker(marker) || marker == 0x01 || marker == 0x00) {
            at += 2;
            continue;
        }
        JpegSegment segment{marker, at, at + 2, at + 2};
        if (marker == 0xD8 || marker == 0xD9)
            return segment;
        if (end - segment.body < 2)
            return std::nullopt;
        const int length = Big16(segment.body);
        // The length counts its own two bytes, so 2 means an empty body and less is malformed.
        if (length < 2 || end - segment.body < length)
            return std::nullopt;
        segment.end = segment.body + length;
        segment.body += 2;
        return segment;
    }
    return std::nullopt;
}
