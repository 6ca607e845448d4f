#pragma once

#include "state/album_state.h"

#include <QStringList>

// The names among the folder's photos and thumbnails whose files do not read
// as JPEG pictures (a text file named .jpg, a PNG under a photo's name), told
// by the file's header alone.
QStringList NamesNotReadAsJpeg(const AlbumState& album);

// After the collection: names the files that do not read as JPEG pictures and
// asks whether to go on without them. Yes leaves them out of the collection;
// No, or Esc, goes back. Returns whether the settings screen opens.
bool LeaveOutUnreadablePhotos(AlbumState& album);
