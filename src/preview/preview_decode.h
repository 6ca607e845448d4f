#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A picture whose header claims more pixels than this is not decoded: a file
// of a few hundred bytes can claim 30 000 x 30 000. Phones make 200 megapixels.
inline constexpr qint64 PreviewPixelBudget = 256LL * 1000 * 1000;

// What one decode may hold: the picture it gives, and for a progressive JPEG
// that the toolkit decodes, the whole picture's coefficients (two bytes a
// sample, 36 MB for 12 megapixels). A picture at an eighth of the pixel
// budget fits, 16 MB in 32 bits; a file beyond it is read from its DC scans
// where it can be, and else not shown.
inline constexpr qint64 PreviewDecodeBytes = 32LL * 1024 * 1024;

// The picture of the file as large as fits `box` in its own proportions,
// upright by its EXIF orientation,
// decoded at about the box's size and never at full size. A null image when
// the file cannot be read as a picture or claims more than the budgets.
// Safe on any thread: it touches neither widgets nor the album state.
QImage DecodePreview(const QString& path, QSize box);
