#include "generate/web_copy_border.h"

#include "generate/web_copy.h"
#include "platform/disk/file_ops.h"
#include "platform/disk/file_reading.h"
#include "state/album_state.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// No web copy comes near this size.
constexpr qint64 CopySizeLimit = 64 * 1024 * 1024;

// JPEG's rounding keeps a flat colour within a few steps of what was written.
constexpr int ColourTolerance = 24;

bool Near(const uchar* pixel, QColor colour) {
    return std::abs(pixel[0] - colour.red()) <= ColourTolerance &&
           std::abs(pixel[1] - colour.green()) <= ColourTolerance &&
           std::abs(pixel[2] - colour.blue()) <= ColourTolerance;
}

bool ColumnIs(const QImage& picture, int x, QColor colour) {
    for (int y = 0; y < picture.height(); ++y) {
        if (!Near(picture.constScanLine(y) + 3 * x, colour))
            return false;
    }
    return true;
}

bool RowIs(const QImage& picture, int y, QColor colour) {
    const uchar* line = picture.constScanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
        if (!Near(line + 3 * x, colour))
            return false;
    }
    return true;
}

// How many lines from each side in turn are wholly the colour, up to half.
template <typename LineIs> int Band(int lines, LineIs lineIs) {
    int band = 0;
    while (band < lines / 2 && lineIs(band))
        ++band;
    return band;
}

} // namespace

std::optional<QByteArray> RecolouredWebCopy(const QByteArray& jpeg, QColor from, QColor to) {
    QImage picture = QImage::fromData(jpeg, "JPEG");
    if (picture.size() != WebCopyBox)
        return std::nullopt;
    picture = picture.convertToFormat(QImage::Format_RGB888);
    const int width = picture.width();
    const int height = picture.height();
    const int left = Band(width, [&](int x) { return ColumnIs(picture, x, from); });
    const int right = Band(width, [&](int x) { return ColumnIs(picture, width - 1 - x, from); });
    const int top = Band(height, [&](int y) { return RowIs(picture, y, from); });
    const int bottom = Band(height, [&](int y) { return RowIs(picture, height - 1 - y, from); });
    // The photo stands in the middle: one side's border is the other's or a
    // line wider. A side that reads wider ends in the photo's own edge.
    const auto sideBands = [](int first, int second) {
        const int narrower = std::min(first, second);
        return std::pair{std::min(first, narrower + 1), std::min(second, narrower + 1)};
    };
    const auto [leftBand, rightBand] = sideBands(left, right);
    const auto [topBand, bottomBand] = sideBands(top, bottom);
    // The photo fills the box one way: its border stands on the other.
    const bool onTheSides = std::min(left, right) >= std::min(top, bottom);
    const QRect first = onTheSides ? QRect(0, 0, leftBand, height) : QRect(0, 0, width, topBand);
    const QRect second = onTheSides ? QRect(width - rightBand, 0, rightBand, height)
                                    : QRect(0, height - bottomBand, width, bottomBand);
    if (first.isEmpty() || second.isEmpty())
        return std::nullopt;
    const QRgb colour = to.rgb();
    for (const QRect& band : {first, second}) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x)
                picture.setPixel(x, y, colour);
        }
    }
    return EncodedWebCopy(picture);
}

FileResult RecolourWebCopyBorders(const AlbumState& album, const QStringList& photos) {
    const QColor before(album.OpenedColour);
    const QColor now(album.BackRed, album.BackGreen, album.BackBlue);
    if (!album.OpenedAlbum || !album.NoThumbnails || !before.isValid() || before == now)
        return std::nullopt;
    for (const QString& path : photos) {
        const std::optional<QByteArray> bytes = ReadSmallFile(path, CopySizeLimit);
        if (!bytes)
            continue;
        // Replaced whole, never in part: a crash leaves the old copy or the new.
        if (const std::optional<QByteArray> recoloured = RecolouredWebCopy(*bytes, before, now)) {
            if (FileResult failure = WriteFileDurably(path, *recoloured))
                return failure;
        }
    }
    return std::nullopt;
}
