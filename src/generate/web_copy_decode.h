#pragma once

#include "generate/web_copy.h"

#include <QColorSpace>
#include <QImage>
#include <QImageIOHandler>
#include <QString>

// The decode side of a web copy: the photo read at the smallest scale of the
// JPEG's own that still gives the copy's size, and resampled as it comes.

// The photo resampled to the copy's size, still in its stored orientation,
// with its orientation and colour space; a problem when it does not decode.
struct DecodedPhoto {
    QImage photo;
    QImageIOHandler::Transformations turn;
    QColorSpace space;
    QString problem;
};

DecodedPhoto DecodeForWebCopy(const QString& path, WebCopyShape shape);

inline bool QuarterTurned(QImageIOHandler::Transformations turn) {
    return turn & QImageIOHandler::TransformationRotate90;
}
