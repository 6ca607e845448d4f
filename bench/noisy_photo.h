#pragma once

#include <QString>

// The benchmarks' photo: 6000 x 4000 pixels (24 megapixels), a colour
// gradient under fine noise, so that the JPEG weighs a few megabytes as a
// camera's does.
inline constexpr int NoisyPhotoWidth = 6000;
inline constexpr int NoisyPhotoHeight = 4000;

#include <QImage>

// The photo's pixels.
QImage NoisyPhoto();

// Writes the photo as a JPEG, baseline or progressive; ends the benchmark
// when it cannot.
void WriteNoisyPhoto(const QString& path, bool progressive = false);
