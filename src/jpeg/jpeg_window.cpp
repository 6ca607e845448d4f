#include "jpeg/jpeg_window.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// A piece read at a time; a window holds a whole marker segment (at most
// 64 KiB) beyond any place and a piece more.
constexpr std::size_t Piece = 64 * 1024;

// A marker, its length and the longest body.
constexpr std::size_t SegmentRoom = 4 + 0xFFFF;

} // namespace

JpegWindow::JpegWindow(Read read, Rewind rewind)
    : read(std::move(read)), rewind(std::move(rewind)) {}

JpegWindow::JpegWindow(const std::uint8_t* begin, const std::uint8_t* end)
    : begin(begin), end(end), finished(true) {}

const std::uint8_t* JpegWindow::Start() {
    if (!read)
        return begin;
    begin = end = buffer.data();
    finished = !rewind();
    return Ensure(begin, Piece);
}

const std::uint8_t* JpegWindow::Ensure(const std::uint8_t* at, std::size_t count) {
    if (finished || std::size_t(end - at) >= count)
        return at;
    // What is still ahead moves to the front, and more is read behind it.
    const std::size_t kept = std::size_t(end - at);
    const std::size_t room = std::max(count, Piece) + Piece;
    if (buffer.size() < room) {
        std::vector<std::uint8_t> larger(room);
        if (kept > 0)
            std::memcpy(larger.data(), at, kept);
        buffer = std::move(larger);
    } else if (kept > 0) {
        std::memmove(buffer.data(), at, kept);
    }
    std::size_t filled = kept;
    while (filled < count && !finished) {
        const std::size_t got = read(buffer.data() + filled, buffer.size() - filled);
        filled += got;
        finished = got == 0;
    }
    begin = buffer.data();
    end = begin + filled;
    return begin;
}

std::optional<JpegSegment> JpegWindow::NextSegment(const std::uint8_t*& at) {
    for (;;) {
        at = Ensure(at, SegmentRoom);
        const std::uint8_t* marker = SkipEntropyCodedData(at, end);
        if (marker < end || finished) {
            at = Ensure(marker, SegmentRoom);
            return NextJpegSegment(at, end);
        }
        // Its last byte may begin a marker.
        at = end - 1;
    }
}
