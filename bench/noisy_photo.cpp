#include "noisy_photo.h"

#include <QImage>
#include <QRandomGenerator>

#include <algorithm>

void WriteNoisyPhoto(const QString& path) {
    QImage image(NoisyPhotoWidth, NoisyPhotoHeight, QImage::Format_RGB32);
    QRandomGenerator random(1251);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = static_cast<int>(random.bounded(24)) - 12;
            const auto channel = [noise](int base) { return std::clamp(base + noise, 0, 255); };
            line[x] = qRgb(channel(x * 255 / image.width()), channel(y * 255 / image.height()),
                           channel(160));
        }
    }
    if (!image.save(path, "JPEG", 85))
        qFatal("cannot write %s", qPrintable(path));
}
