#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The program's own mark in a web copy it made: a small application segment
// of its own, beside the JPEG's JFIF header, that says where in the copy the
// photo lies and on what colour it was framed. It tells the program's copies
// from a user's own pictures of the same size, border or not, and gives
// their frame exactly. It carries nothing of the photo's own metadata.
struct WebCopyMark {
    QRect photo;       // the photo's area in the copy; the whole copy when fitted
    QColor background; // the colour of the frame around it

    bool operator==(const WebCopyMark&) const = default;
};

// Whether the mark names a frame in a copy of this size: the photo's area
// inside it, with room beside it.
bool FramesPhoto(const WebCopyMark& mark, QSize copy);

// The encoded copy with the mark added right after its JFIF header (after
// the start of image when it has none).
QByteArray WithWebCopyMark(const QByteArray& jpeg, const WebCopyMark& mark);

// The mark of a web copy from its first bytes; none for any other picture.
std::optional<WebCopyMark> WebCopyMarkOf(const QByteArray& jpeg);

// The mark of the file at `path`, read from its first bytes alone.
std::optional<WebCopyMark> WebCopyMarkOfFile(const QString& path);
