#pragma once

#include <QString>

// Shown when a folder holds more photos than an album can take; the first
// MaxPhotos of the listing are kept.
inline const QString PhotoLimitMessage =
    QStringLiteral("Программа может обработать только 40 изображений");
