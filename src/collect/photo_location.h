#pragma once

#include <QString>

// Whether the photo's EXIF header records where it was taken: a GPS IFD with
// a latitude or a longitude. Only the file's first part, where the header
// stands, is read; a file that cannot be read records nothing.
bool RecordsLocation(const QString& path);
