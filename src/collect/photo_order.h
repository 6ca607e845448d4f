#pragma once

#include "state/album_state.h"

#include <QString>

// k is the selected place, 1 to PhotoCount, or 0 when no place is selected
// (every operation then does nothing). The moves return the place to select
// afterwards.
int MovePhotoUp(AlbumState& album, int k);
int MovePhotoDown(AlbumState& album, int k);
void SetPhotoTitle(AlbumState& album, int k, const QString& text);
void SetPhotoComment(AlbumState& album, int k, const QString& text);
