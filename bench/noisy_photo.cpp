/*
 * Generates a picture whose red grows to the right and green downwards under random noise, and can
 * save it as a baseline or progressive JPEG.
 */
#include "noisy_photo.h"

#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

#include <algorithm>

QImage NoisyPhoto() {
    QImage image(NoisyPhotoWidth, NoisyPhotoHeight, QImage::Format_RGB32);
    // The fixed seed gives the same picture in every run.
    QRandomGenerator random(1251);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One value from -12 to 11 shifts all three channels of a pixel; at the left edge red
            // 0 - 12 is clamped to 0.
            const int noise = static_cast<int>(random.bounded(24)) - 12;
            const auto channel = [noise](int base) { return std::clamp(base + noise, 0, 255); };
            line[x] = qRgb(channel(x * 255 / image.width()), channel(y * 255 / image.height()),
                           channel(160));
        }
    }
    return image;
}

void WriteNoisyPhoto(const QString& path, bool progressive) {
    const QImage image = NoisyPhoto();
    QImageWriter writer(path, "jpeg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        qFatal("cannot write %s", qPrintable(path));
}
