#pragma once

#include <QStringList>
#include <QStringView>

// The photos of a source folder are its JPEG files: names ending in ".jpg" or
// ".jpeg", in any letter case, as cameras and phones write them.
inline const QStringList PhotoPatterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};

// Whether a file name (or a path) ends in one of the photo extensions.
bool HasPhotoExtension(QStringView name);

// A photo's name (or path) without its extension: ".jpeg" in any letter case,
// otherwise the last four characters.
QStringView WithoutPhotoExtension(QStringView name);
