/*
 * Resizes a picture in two passes, across and then down, while holding only a ring of rows between
 * them. The constructor works out the weights of both axes. Each AddRow brings one source row to
 * the final width, stores it in the ring and finishes the result rows whose last input has now
 * arrived. `into` is kept by reference, so it must outlive the resampler.
 */
#include "generate/lanczos_resampler.h"

#include <algorithm>
#include <cmath>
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

// The filter has negative lobes, so sums can fall below 0 or pass 255 and would wrap round in a
// byte.
uchar Clamped(float value) {
    return uchar(std::clamp(std::lround(value), 0L, 255L));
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
      into(into), held(size_t(down.span) * size_t(into.width()) * 3) {}

void LanczosResampler::AddRow(const uchar* row) {
    const int width = into.width();
    float* target = held.data() + size_t(received % down.span) * size_t(width) * 3;
    for (int x = 0; x < width; ++x) {
        const float* weights = across.weights.data() + size_t(x) * size_t(across.span);
        const uchar* source = row + 3 * across.first[size_t(x)];
        float red = 0, green = 0, blue = 0;
        for (int tap = 0; tap < across.count[size_t(x)]; ++tap, source += 3) {
            red += weights[tap] * source[0];
            green += weights[tap] * source[1];
            blue += weights[tap] * source[2];
        }
        target[3 * x] = red;
        target[3 * x + 1] = green;
        target[3 * x + 2] = blue;
    }
    ++received;
    // The rows of the result whose last source row this was.
    std::vector<float> sums(size_t(width) * 3);
    // A window is never longer than the ring, so its rows are still held when the last one
    // arrives. When enlarging, one source row may complete several result rows.
    while (written < into.height() &&
           down.first[size_t(written)] + down.count[size_t(written)] <= received) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        const float* weights = down.weights.data() + size_t(written) * size_t(down.span);
        for (int tap = 0; tap < down.count[size_t(written)]; ++tap) {
            const int source = down.first[size_t(written)] + tap;
            const float* line = held.data() + size_t(source % down.span) * size_t(width) * 3;
            const float weight = weights[tap];
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] += weight * line[i];
        }
        uchar* out = into.scanLine(written);
        for (size_t i = 0; i < sums.size(); ++i)
            out[i] = Clamped(sums[i]);
        ++written;
    }
}

qint64 LanczosResampler::HeldBytes(QSize from, QSize to) {
    // The extra row is `sums` in AddRow; the weight tables are not counted. From 3000 to 600 rows
    // at width 800 this gives 33 * 800 * 3 * 4 = 316800 bytes.
    return qint64(SpanFor(from.height(), to.height()) + 1) * to.width() * 3 * qint64(sizeof(float));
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
