/*
 * Draws a repeatable picture, encodes it as JPEG in memory and measures how far two pictures
 * differ, so that a test can compare a decoded picture with its source by a tolerance.
 */
#include "encoded_pictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <cstdlib>

QImage ScenePicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    // Red grows to the right, green downwards, and blue falls to the right: at x = 50 of width
    // 100, red is 127 and blue is 255 - 64 = 191.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 255 - x * 128 / width));
    QPainter painter(&picture);
    painter.fillRect(width / 5, height / 4, width / 3, height / 3, QColor(30, 160, 60));
    painter.setBrush(QColor(240, 220, 40));
    painter.drawEllipse(width / 2, height / 2, width / 3, height / 3);
    return picture;
}

QByteArray JpegBytes(const QImage& picture, bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(picture))
        qFatal("cannot write the JPEG");
    return bytes;
}

// Both pictures must have the same size, as the loops take their bounds from the first alone.
double MeanDifference(const QImage& one, const QImage& other) {
    double sum = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
        }
    }
    // Three channels per pixel, so the result runs from 0 to 255: a single channel off by 12 in a
    // picture of 2 by 1 gives 12 / 6 = 2.
    return sum / (3.0 * one.width() * one.height());
}
