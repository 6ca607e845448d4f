#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

// The box-sized pictures of the photos seen, kept for the program's run so
// that a photo seen before shows at once, and the pictures about to be wanted,
// decoded ahead on worker threads. A picture is kept under its path, its box's
// size and the file's size and times, so a changed file is decoded again.
// Called on the GUI thread only; the workers get paths and sizes, never the
// album state or a widget.

// The pictures kept weigh at most this, four bytes a pixel, whatever their
// number: forty photos at the preparation screen's box are 17 MB; the rest is
// room for the other boxes and for browsing a folder on the selection screen.
// The pictures seen longest ago are dropped first.
inline constexpr qint64 PreviewKeptBytes = 40LL * 1024 * 1024;

// The picture of the file for a box of this size: kept, or the decode under
// way for it, or decoded now. Null when the file cannot be shown.
QPixmap PreviewPixmap(const QString& path, QSize box);

// Whether the picture is kept, so that showing it needs no decode.
bool PreviewKept(const QString& path, QSize box);

struct PreviewRequest {
    QString path;
    QSize box;
};

// Decodes these pictures in the background, in this order, in place of the
// ones asked for before: those not begun yet are dropped.
void DecodePreviewsAhead(const QList<PreviewRequest>& wanted);
