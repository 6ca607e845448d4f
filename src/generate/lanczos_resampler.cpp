#include "generate/lanczos_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

// Written here rather than taken from a library: the resampler of Debian's
// stb has no Lanczos filter, and the libraries that have one (libvips, the
// scaler of FFmpeg) bring dozens of packages for this one loop.

namespace {

constexpr double Lobes = 3.0;

double Lanczos(double x) {
    x = std::abs(x);
    // The formula below divides by x squared, so its limit at zero, 1, is returned directly.
    if (x < 1e-9)
        return 1.0;
    if (x >= Lobes)
        return 0.0;
    const double pix = std::numbers::pi * x;
    return Lobes * std::sin(pix) * std::sin(pix / Lobes) / (pix * pix);
}

int SpanFor(int from, int to) {
    // Reducing 3000 samples to 600 gives a stretch of 5 and a span of 30 + 2 = 32; enlarging keeps
    // the stretch at 1 and gives 8. The 2 covers the rounding outwards at both ends.
    const double stretch = std::max(1.0, double(from) / to);
    return int(std::ceil(2 * Lobes * stretch)) + 2;
}

// Rounded to the nearest; a value below zero becomes 0 whichever way it rounds.
uchar Clamped(float value) {
    return uchar(std::clamp(int(value + 0.5f), 0, 255));
}

} // namespace

LanczosResampler::Axis LanczosResampler::AxisFor(int from, int to) {
    Axis axis;
    const double scale = double(from) / to;
    const double stretch = std::max(1.0, scale);
    const double reach = Lobes * stretch;
    axis.span = SpanFor(from, to);
    axis.weights.assign(size_t(to) * size_t(axis.span), 0.0f);
    for (int i = 0; i < to; ++i) {
        // Sample j of the source stands at j + 0.5.
        const double centre = (i + 0.5) * scale;
        const int first = std::max(0, int(std::floor(centre - reach)));
        const int end = std::min({from, int(std::ceil(centre + reach)), first + axis.span});
        // Dividing by the sum makes the weights add up to 1, even where the picture's edge cuts
        // the window, so the borders do not darken.
        double sum = 0;
        for (int j = first; j < end; ++j)
            sum += Lanczos((j + 0.5 - centre) / stretch);
        float* weights = axis.weights.data() + size_t(i) * size_t(axis.span);
        for (int j = first; j < end; ++j)
            weights[j - first] = float(Lanczos((j + 0.5 - centre) / stretch) / sum);
        axis.first.push_back(first);
        axis.count.push_back(end - first);
    }
    return axis;
}

LanczosResampler::LanczosResampler(QSize from, QImage& into)
    : across(AxisFor(from.width(), into.width())), down(AxisFor(from.height(), into.height())),
      into(into), rowBytes(size_t(from.width()) * 3), held(size_t(down.span) * rowBytes),
      column(rowBytes) {}

void LanczosResampler::AddRow(const uchar* row) {
    std::memcpy(held.data() + size_t(received % down.span) * rowBytes, row, rowBytes);
    ++received;
    // The rows of the result whose last source row this was: down first,
    // over whole rows, which vectorises, then across the fewer rows of the
    // result.
    while (written < into.height() &&
           down.first[size_t(written)] + down.count[size_t(written)] <= received) {
        std::fill(column.begin(), column.end(), 0.0f);
        const float* weights = down.weights.data() + size_t(written) * size_t(down.span);
        float* __restrict sums = column.data();
        for (int tap = 0; tap < down.count[size_t(written)]; ++tap) {
            const int source = down.first[size_t(written)] + tap;
            const uchar* __restrict line = held.data() + size_t(source % down.span) * rowBytes;
            const float weight = weights[tap];
            for (size_t i = 0; i < rowBytes; ++i)
                sums[i] += weight * float(line[i]);
        }
        uchar* out = into.scanLine(written);
        for (int x = 0; x < into.width(); ++x) {
            const float* across_weights = across.weights.data() + size_t(x) * size_t(across.span);
            const float* source = column.data() + 3 * size_t(across.first[size_t(x)]);
            float red = 0, green = 0, blue = 0;
            for (int tap = 0; tap < across.count[size_t(x)]; ++tap, source += 3) {
                red += across_weights[tap] * source[0];
                green += across_weights[tap] * source[1];
                blue += across_weights[tap] * source[2];
            }
            out[3 * x] = Clamped(red);
            out[3 * x + 1] = Clamped(green);
            out[3 * x + 2] = Clamped(blue);
        }
        ++written;
    }
}

qint64 LanczosResampler::HeldBytes(QSize from, QSize to) {
    const qint64 row = qint64(from.width()) * 3;
    return qint64(SpanFor(from.height(), to.height())) * row + row * qint64(sizeof(float));
}

QImage LanczosResampled(const QImage& picture, QSize size) {
    QImage out(size, QImage::Format_RGB888);
    if (out.isNull())
        return out;
    const QImage source = picture.convertToFormat(QImage::Format_RGB888);
    LanczosResampler resampler(source.size(), out);
    for (int y = 0; y < source.height(); ++y)
        resampler.AddRow(source.constScanLine(y));
    return out;
}
