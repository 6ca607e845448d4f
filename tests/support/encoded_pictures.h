#pragma once

#include <QByteArray>
#include <QImage>

// Pictures for the preview tests, and the toolkit's JPEG encoding of them.

// Smooth colour with a few hard edges, as photos have.
QImage ScenePicture(int width, int height);

// The picture as the toolkit's encoder writes it at quality 90, baseline or
// progressive.
QByteArray JpegBytes(const QImage& picture, bool progressive);

// The mean difference of the channels of two pictures of one size.
double MeanDifference(const QImage& one, const QImage& other);
