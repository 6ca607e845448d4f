#pragma once

#include "jpeg/jpeg_segments.h"

#include <QSize>

#include <cstddef>
#include <cstdint>

// What the fuzzers let through to a decode. Every scan of a progressive file
// goes through the whole frame, so a frame of a megapixel and hundreds of
// full-band scans decodes for minutes under the sanitizers: bounded by the
// decode's own limits, but past a fuzzing run's timeout. A larger frame or
// more scans take the same paths, only more slowly.

// The frame's size as its header claims it, or none.
inline QSize ClaimedFrame(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* at = data + 2;
    const std::uint8_t* end = data + size;
    while (const std::optional<JpegSegment> segment = NextJpegSegment(at, end)) {
        if (IsFrameMarker(segment->marker))
            return segment->end - segment->body >= 5
                       ? QSize(Big16(segment->body + 3), Big16(segment->body + 1))
                       : QSize();
        if (segment->marker == 0xDA || segment->marker == 0xD9)
            break;
        at = segment->end;
    }
    return {};
}

// Whether a frame of that size with the input's scans (each start of scan
// counted where its bytes stand) is quick enough to fuzz: up to a megapixel,
// and sixteen megapixels of scans in all.
inline bool QuickToFuzz(const std::uint8_t* data, std::size_t size, QSize frame) {
    constexpr qint64 FramePixels = 1024 * 1024;
    constexpr qint64 ScanPixels = 16 * FramePixels;
    qint64 scans = 1;
    for (std::size_t at = 0; at + 1 < size; ++at)
        scans += data[at] == 0xFF && data[at + 1] == 0xDA;
    const qint64 pixels = qint64(frame.width()) * frame.height();
    return pixels <= FramePixels && pixels * scans <= ScanPixels;
}
