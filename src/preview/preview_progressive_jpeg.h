#pragma once

#include <QByteArrayView>
#include <QImage>

#include <optional>

// A progressive JPEG keeps the whole picture's coefficients while it decodes
// (72 MB for 24 megapixels), whatever the size asked for. At an eighth of the
// size each 8x8 block is one pixel, its DC coefficient, and a progressive file
// sends those first: decoding only the DC scans needs a sixty-fourth of the
// memory and skips the rest of the file.
//
// Returns the picture at an eighth of its size (one pixel per block, rounded
// up), not yet turned by its orientation; nothing when the data is not a
// progressive JPEG (coded by Huffman or arithmetically) of 8-bit grey,
// three-component colour or four-component CMYK or YCCK, or when its frame
// claims more pixels than the pixel budget or needs more bytes than the byte
// budget for its DC coefficients and its picture, or when it holds more
// scans than `JpegScanLimit`. Data cut short decodes as grey where it is
// missing, as libjpeg does; corrupt data never reads or writes outside its
// buffers.
std::optional<QImage> DecodeProgressiveJpegEighth(QByteArrayView data, qint64 pixelBudget,
                                                  qint64 byteBudget);
