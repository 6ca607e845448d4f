#pragma once

#include "state/album_state.h"

// A click of the thumbnail box; `ticked` is its tick as the click left it.
// When ticked, splits the photo names of the last collection (the folder is
// not read again) into photos and "-m" thumbnails and pairs every photo with
// its own. A photo left without a thumbnail of its own name counts as a
// mismatch: the message is shown and the album goes on without thumbnails.
// Returns whether the box stays ticked; the label of prepared images is shown
// while it is ticked, the label of free sizes otherwise.
bool ThumbnailScan(AlbumState& album, bool ticked);
