#include "jpeg/jpeg_colours.h"

#include <algorithm>

namespace {

int Channel(double value) {
    return std::clamp(static_cast<int>(value + 0.5), 0, 255);
}

QRgb FromYCbCr(int luma, int blue, int red) {
    const double cb = blue - 128.0;
    const double cr = red - 128.0;
    return qRgb(Channel(luma + 1.402 * cr), Channel(luma - 0.344136 * cb - 0.714136 * cr),
                Channel(luma + 1.772 * cb));
}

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
        return FromInvertedCmyk(255 - qRed(rgb), 255 - qGreen(rgb), 255 - qBlue(rgb), sample[3]);
    }
    }
    return 0;
}
