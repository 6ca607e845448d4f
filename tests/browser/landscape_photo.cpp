/*
 * Paints a sky gradient, a sun and two ranges of hills into an image in memory and saves it as a
 * JPEG. The seed sets colours, sun position and hill shape, so equal arguments give the same
 * picture.
 */
#include "landscape_photo.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// One range of hills across the picture; `level` is its height as a share of the picture.
QPainterPath Hills(int width, int height, double level, int seed) {
    QPainterPath hills(QPointF(0, height));
    const int steps = 6;
    for (int i = 0; i <= steps; ++i) {
        // The wave runs from 0 to 0.4, so a crest lies between 80 and 100 percent of `level`: at
        // level 0.55 it is 0.44 to 0.55 of the height.
        const double wave = ((i * 7 + seed * 3) % 5) / 10.0;
        hills.lineTo(width * i / double(steps), height * (1 - level + wave * level / 2));
    }
    hills.lineTo(width, height);
    hills.closeSubpath();
    return hills;
}

} // namespace

bool WriteLandscapePhoto(const QString& path, int seed, int width, int height) {
    QImage photo(width, height, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    const int hue = (200 + seed * 37) % 360;
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor::fromHsv(hue, 150, 230));
    sky.setColorAt(1, QColor::fromHsv((hue + 20) % 360, 40, 255));
    painter.fillRect(photo.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 214, 90));
    // Seeds 0 to 3 put the sun at 0.2, 0.4, 0.6 and 0.8 of the width; seed 4 starts again.
    const double sunX = width * (0.2 + (seed % 4) * 0.2);
    painter.drawEllipse(QPointF(sunX, height * 0.25), height * 0.09, height * 0.09);
    painter.setBrush(QColor::fromHsv((100 + seed * 23) % 360, 120, 150));
    painter.drawPath(Hills(width, height, 0.55, seed));
    painter.setBrush(QColor::fromHsv((110 + seed * 23) % 360, 150, 100));
    painter.drawPath(Hills(width, height, 0.35, seed + 2));
    // Painting must end before the image is saved.
    painter.end();
    return photo.save(path, "JPEG", 90);
}
