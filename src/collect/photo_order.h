#pragma once

#include "state/album_state.h"

#include <QString>

// k is the selected place, 1 to PhotoCount, or 0 when no place is selected
// (every operation then does nothing). The moves return the place to select
// afterwards.
int MovePhotoUp(AlbumState& album, int k);
int MovePhotoDown(AlbumState& album, int k);
// Takes the photo at place k out and puts it in at place `to`, the photos
// between moving one place towards k; returns the place to select, `to`
// bounded to the places there are.
int MovePhotoTo(AlbumState& album, int k, int to);
void SetPhotoTitle(AlbumState& album, int k, const QString& text);
void SetPhotoComment(AlbumState& album, int k, const QString& text);
