#pragma once

#include "platform/file_failure.h"

#include <QList>
#include <QString>

// One of the album's own files and the name it takes in the in-place mode.
struct AlbumFileMove {
    QString from;
    QString to;
};

// Photo k to n{k}.jpg and, with thumbnails, thumbnail k to n{k}-m.jpg, all in
// the source folder, for k from 1 to PhotoCount.
QList<AlbumFileMove> InPlaceMoves();

// Gives the album's own files their new names. A name still held by another
// of them is reached in two steps, through a temporary name that is free, so
// photos put in a new order and a folder converted before need no free names.
// Expects the checks of the in-place mode to have passed.
FileResult RenameAlbumFiles();
