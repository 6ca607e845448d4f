#pragma once

#include "state/album_state.h"

#include <QtGlobal>

// Writes every line of the page of photo k (1 to PhotoCount) into the open page
// file. The first page has no back button and the last no forward button, so
// the page of a one-photo album carries the home button alone.
void WritePhotoPage(const AlbumState& album, qint16 k);
// The page of photo k of the album that the screens share.
void WritePhotoPage(qint16 k);
