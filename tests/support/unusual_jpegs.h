#pragma once

#include <QByteArray>
#include <QImage>

// JPEGs of the kinds cameras and editors seldom write, made with libjpeg, and
// the changes that make a file unusual after it is written.

struct JpegCoding {
    enum Colours { Grey, YCbCr, Cmyk, Ycck };
    Colours colours = YCbCr;
    bool progressive = false;
    bool arithmetic = false;
    int quality = 85;
    // Arithmetic coding's conditioning of every table (DAC): the DC's lower
    // and upper bounds and the AC's Kx; libjpeg writes the segment only
    // where they differ from these defaults.
    int dcLower = 0;
    int dcUpper = 1;
    int acKx = 5;
};

// The picture in that coding at its quality. CMYK is written as Adobe writes
// it, inverted, so that the toolkit shows the picture's own colours.
QByteArray LibjpegBytes(const QImage& picture, JpegCoding coding);

// The file with an Exif segment and an ICC profile in 64 KB chunks, about
// `bytes` of metadata in all, right after its start.
QByteArray WithMetadata(const QByteArray& jpeg, qsizetype bytes);

// The file with its frame header changed to claim another process (such as
// lossless, 0xC3, or 12-bit, 0xC1), sample precision or size over the same
// data; what is 0 stays as written.
struct FrameClaim {
    int marker = 0;
    int precision = 0;
    int width = 0;
    int height = 0;
};
QByteArray ClaimingFrame(QByteArray jpeg, FrameClaim claim);
