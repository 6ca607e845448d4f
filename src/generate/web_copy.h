#pragma once

#include "generate/web_copy_mark.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// The photo page's box at twice its size, for sharp screens.
inline constexpr QSize WebCopyBox(1200, 820);

enum class WebCopyShape {
    Framed, // the whole box: the photo centred on the page's background
    Fitted, // the photo alone, fitted into the box
};

// The memory that making the photo's copy holds at most, from its header
// alone; 0 for a file that is not a readable JPEG (making its copy says why).
qint64 WebCopyMemory(const QString& path);

// A web copy: the JPEG's bytes, or why the photo could not be decoded.
struct WebCopy {
    QByteArray jpeg;
    QString problem;
};

// Decodes the photo at the smallest size of the JPEG's own scaling that is
// still the copy's (a progressive photo by a decoder that holds only the
// scaled picture), upright by its EXIF orientation, resamples it with a
// Lanczos-3 filter, converts it to sRGB by its ICC profile when it has one,
// and encodes it at quality 85 with no metadata of the photo's at all, only
// the program's own mark (WebCopyMark). A photo that does not decode to its
// end gives a problem and no bytes. Safe on any thread.
WebCopy MakeWebCopy(const QString& path, WebCopyShape shape, QColor background);

// The picture as a web copy's JPEG: quality 85, optimised, no metadata but
// the program's mark.
QByteArray EncodedWebCopy(const QImage& picture, const WebCopyMark& mark);
