#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>

#include <vector>

// Resamples RGB rows that arrive one at a time, from the top, into a picture
// of another size with a Lanczos-3 filter, stretched to the reduction so that
// fine patterns give no moiré. Only as many rows as the filter spans are
// held, never the source picture whole.
class LanczosResampler {
public:
    // `into` is an RGB888 picture of the size to resample to.
    LanczosResampler(QSize from, QImage& into);

    // Takes the next row of the source, from.width() pixels of three bytes,
    // and writes every row of `into` that it completes.
    void AddRow(const uchar* row);

    // What resampling from `from` to `to` holds, in bytes.
    static qint64 HeldBytes(QSize from, QSize to);

private:
    // For each sample of one axis of the result: the first source sample it
    // reads, how many, and their weights (`span` a sample, zeros after `count`).
    struct Axis {
        std::vector<int> first;
        std::vector<int> count;
        std::vector<float> weights;
        int span = 0;
    };
    static Axis AxisFor(int from, int to);

    Axis across;
    Axis down;
    QImage& into;
    size_t rowBytes;
    // The last source rows, as many as one row of the result reads.
    std::vector<uchar> held;
    // A row of the result resampled down, at the source's width.
    std::vector<float> column;
    int received = 0;
    int written = 0;
};

// The whole picture (RGB888) resampled to `size`.
QImage LanczosResampled(const QImage& picture, QSize size);
