#pragma once

#include "jpeg/jpeg_window.h"

#include <QByteArrayView>
#include <QSize>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <vector>

// A progressive JPEG decoded at a reduced scale while holding only what the
// reduced picture needs. libjpeg keeps every coefficient of the whole picture
// until the last scan (72 MB for 24 megapixels, at any scale); here each
// block keeps only the coefficients that libjpeg-turbo's reduced inverse DCT
// reads (the DC at 1/8, 25 at 2/8, 49 at 4/8) and one bit for each other
// coefficient, which the refinement scans need to know whether it was sent
// before. The transform is libjpeg-turbo's: the standard's eight points, each
// output sample the mean of those it covers.
//
// Each component is transformed straight to the output's grid (a subsampled
// chroma block at twice the luma's size) up to 4 x 4 samples a block; a
// chroma block that would need all 64 coefficients keeps 4 x 4 and each of
// its samples is taken twice, as the copy holds no finer colour. The colours
// are converted as libjpeg converts them. Files coded by Huffman or
// arithmetically; 12-bit samples and sampling factors that do not divide go
// to libjpeg.

// A component's sampling factors, as the frame header gives them.
struct JpegSampling {
    int across = 1;
    int down = 1;
};

// Whether the scale `eighths`/8 (1, 2 or 4) of a frame of these components
// is decoded here, and what the decode holds at most, in bytes, with what
// the receiver of its rows holds (`receiver`, from the first row on, when
// the coefficients have gone); 0 when it is not decoded here.
qint64 ScaledProgressiveBytes(QSize frame, const std::vector<JpegSampling>& components, int eighths,
                              qint64 receiver = 0);

enum class ScaledDecodeEnd {
    Whole,
    CutShort,     // the data ends before the picture does
    Corrupt,      // a header or a scan that cannot be read
    TooManyScans, // more than JpegScanLimit
    TooLong,      // past the deadline
    NotHandled,   // for libjpeg
};

// Decodes `data`, a whole progressive JPEG, at `eighths`/8 of
// its size (as libjpeg rounds it up), which must be `size`, giving its rows
// from the top, RGB888, to `row`. The rows go on where the data is cut short
// or corrupt, as libjpeg's do, and the end tells which. Corrupt data never
// reads or writes outside its buffers; a frame of another size is corrupt.
ScaledDecodeEnd DecodeScaledProgressiveJpeg(QByteArrayView data, int eighths, QSize size,
                                            std::chrono::steady_clock::time_point deadline,
                                            const std::function<void(const uchar* row)>& row);
// The same from a file read a window at a time, from its start for each
// component: what the decode holds is then not the file's bytes.
ScaledDecodeEnd DecodeScaledProgressiveJpeg(JpegWindow& file, int eighths, QSize size,
                                            std::chrono::steady_clock::time_point deadline,
                                            const std::function<void(const uchar* row)>& row);
