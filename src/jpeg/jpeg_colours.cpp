/*
 * Turns decoded component samples into 8-bit RGB. RgbOf converts one pixel by its colour model;
 * RowToRgb converts a row, with loops of its own for grey and YCbCr and RgbOf for the other
 * models. Both reach the same channel functions, so they agree, and the chroma tables behind red
 * and blue are built on first use and then shared.
 */
#include "jpeg/jpeg_colours.h"

#include <algorithm>
#include <cmath>

namespace {

int Channel(double value) {
    return std::clamp(static_cast<int>(value + 0.5), 0, 255);
}

// What red and blue add to the luma for each chroma value, rounded: the
// luma is a whole number, so the sum rounds alike.
const std::array<std::array<int, 256>, 2>& ChromaAdded() {
    static const auto added = [] {
        std::array<std::array<int, 256>, 2> table{};
        for (int v = 0; v < 256; ++v) {
            // Floor, since a cast would round negatives the wrong way: for v = 0, -179.456 + 0.5
            // is -178.956, which floors to -179 but would truncate to -178.
            table[0][std::size_t(v)] = int(std::floor(1.402 * (v - 128.0) + 0.5));
            table[1][std::size_t(v)] = int(std::floor(1.772 * (v - 128.0) + 0.5));
        }
        return table;
    }();
    return added;
}

int RedOf(int luma, int red) {
    return std::clamp(luma + ChromaAdded()[0][std::size_t(red)], 0, 255);
}

// Green depends on both chroma values, so it is summed whole and rounded once; two parts rounded
// apart could end one off.
int GreenOf(int luma, int blue, int red) {
    return Channel(luma - 0.344136 * (blue - 128.0) - 0.714136 * (red - 128.0));
}

int BlueOf(int luma, int blue) {
    return std::clamp(luma + ChromaAdded()[1][std::size_t(blue)], 0, 255);
}

QRgb FromYCbCr(int luma, int blue, int red) {
    return qRgb(RedOf(luma, red), GreenOf(luma, blue, red), BlueOf(luma, blue));
}

// Inverted samples are 255 for no ink: black 255 leaves the others as they are, black 0 gives
// black, and black 128 with cyan 200 gives 25600 / 255 = 100 for red.
QRgb FromInvertedCmyk(int cyan, int magenta, int yellow, int black) {
    return qRgb(black * cyan / 255, black * magenta / 255, black * yellow / 255);
}

} // namespace

QRgb RgbOf(JpegColours colours, const std::array<int, 4>& sample) {
    switch (colours) {
    case JpegColours::Grey:
        return qRgb(sample[0], sample[0], sample[0]);
    case JpegColours::YCbCr:
        return FromYCbCr(sample[0], sample[1], sample[2]);
    case JpegColours::Rgb:
        return qRgb(sample[0], sample[1], sample[2]);
    case JpegColours::Cmyk:
        return FromInvertedCmyk(sample[0], sample[1], sample[2], sample[3]);
    case JpegColours::Ycck: {
        const QRgb rgb = FromYCbCr(sample[0], sample[1], sample[2]);
        // The converted RGB is complemented to give the three ink samples, while black passes
        // through unchanged.
        return FromInvertedCmyk(255 - qRed(rgb), 255 - qGreen(rgb), 255 - qBlue(rgb), sample[3]);
    }
    }
    return 0;
}

void RowToRgb(JpegColours colours, const std::array<const std::uint8_t*, 4>& planes, int width,
              std::uint8_t* rgb) {
    const auto each = [&](auto pixel) {
        for (int x = 0; x < width; ++x, rgb += 3) {
            const QRgb value = pixel(x);
            rgb[0] = std::uint8_t(qRed(value));
            rgb[1] = std::uint8_t(qGreen(value));
            rgb[2] = std::uint8_t(qBlue(value));
        }
    };
    switch (colours) {
    case JpegColours::Grey:
        for (int x = 0; x < width; ++x, rgb += 3)
            rgb[0] = rgb[1] = rgb[2] = planes[0][x];
        return;
    case JpegColours::YCbCr:
        for (int x = 0; x < width; ++x, rgb += 3) {
            const int luma = planes[0][x];
            const int blue = planes[1][x];
            const int red = planes[2][x];
            rgb[0] = std::uint8_t(RedOf(luma, red));
            rgb[1] = std::uint8_t(GreenOf(luma, blue, red));
            rgb[2] = std::uint8_t(BlueOf(luma, blue));
        }
        return;
    default:
        each([&](int x) {
            // A three-component picture may have no fourth plane; its sample is then 0, which Rgb
            // does not read.
            return RgbOf(colours,
                         {planes[0][x], planes[1][x], planes[2][x], planes[3] ? planes[3][x] : 0});
        });
    }
}
