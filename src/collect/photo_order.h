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
// A title the program gave as the ordinal word of its place becomes the word
// of the photo's new place after a move; any other title moves with its photo.
// A changed title is the user's own from then on; the same text stored back
// changes nothing.
void SetPhotoTitle(AlbumState& album, int k, const QString& text);
void SetPhotoComment(AlbumState& album, int k, const QString& text);
