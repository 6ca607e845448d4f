#pragma once

#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

// How a JPEG's components give colours, as libjpeg reads them.
enum class JpegColours { Grey, YCbCr, Rgb, Cmyk, Ycck };

// As libjpeg guesses the colours from the components' count and ids and
// Adobe's transform (-1 without Adobe's segment): 1 grey, 3 YCbCr unless
// Adobe or the ids say RGB, 4 CMYK or, with transform 2, YCCK.
template <typename Component>
JpegColours ColoursOf(const std::vector<Component>& k, int adobeTransform) {
    if (k.size() == 1)
        return JpegColours::Grey;
    if (k.size() == 4)
        return adobeTransform == 2 ? JpegColours::Ycck : JpegColours::Cmyk;
    const bool idsSayRgb = k[0].id == 'R' && k[1].id == 'G' && k[2].id == 'B';
    return adobeTransform == 0 || idsSayRgb ? JpegColours::Rgb : JpegColours::YCbCr;
}

// One pixel of samples in RGB. Four colours are taken as Adobe writes them,
// inverted, and turned into RGB as the toolkit does, so that every decoder
// shows a photo alike.
QRgb RgbOf(JpegColours colours, const std::array<int, 4>& sample);

// A row of `width` pixels, one plane of samples for each component, in RGB
// as RgbOf gives it, three bytes a pixel.
void RowToRgb(JpegColours colours, const std::array<const std::uint8_t*, 4>& planes, int width,
              std::uint8_t* rgb);
