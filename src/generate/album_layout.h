#pragma once

#include "format/album_file_names.h"

#include <QString>
#include <QStringList>

// The files of an album beside its pages and photos (format/album_file_names.h).

// In the order the run copies them.
inline const QStringList ButtonPictureNames = {
    QStringLiteral("back-bt.gif"), QStringLiteral("for-bt.gif"), QStringLiteral("ish-bt.gif")};

struct AlbumState;

// Whether the name is that of an album's photo or thumbnail.
bool IsAlbumPhotoName(const QString& name);
// Whether the name is one that the program gives a file of an album it makes.
bool IsAlbumFileName(const QString& name);

// The files of photos 1 to PhotoCount, in album order.
QStringList AlbumPhotoPaths(const AlbumState& album);

// The button pictures come from the program's own folder.
QString ButtonPictureSource(const QString& name);
