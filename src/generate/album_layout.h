#pragma once

#include "format/album_file_names.h"

#include <QString>
#include <QStringList>

// The files of an album beside its pages and photos (format/album_file_names.h).

// In the order the run copies them.
inline const QStringList ButtonPictureNames = {
    QStringLiteral("back-bt.gif"), QStringLiteral("for-bt.gif"), QStringLiteral("ish-bt.gif")};

struct AlbumState;

// The files of photos 1 to PhotoCount, in album order.
QStringList AlbumPhotoPaths(const AlbumState& album);

// The button pictures come from the program's own folder.
QString ButtonPictureSource(const QString& name);
