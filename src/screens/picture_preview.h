#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class QLabel;

// Shows the picture of the file upright and as large as fits the box in its
// own proportions, centred in it, decoded at that size, or kept from before. An empty path, or a
// file that cannot be read as a picture or claims too many pixels, leaves the box empty.
// Given a frame colour, a framed web copy of the program's shows its frame
// in that colour, as the album will write it, whatever colour it has now.
void ShowPicture(QLabel* box, const QString& path, std::optional<QColor> frame = std::nullopt);

// Decodes the pictures of these files for the box in the background, so that
// showing one of them soon after is at once; drops the ones asked for before.
struct PictureAhead {
    const QLabel* box;
    QString path;
};
void DecodeAhead(const QList<PictureAhead>& pictures);
