#pragma once

#include <QString>

// The preparation screen's benchmarks walk an album of forty photos of 24
// megapixels, every fourth one a progressive JPEG. Two photos are written by
// a child run of the benchmark, so that making them at full size never counts
// in its own memory, and copied to forty files.

// Call first in main: in the child run it writes the photo asked for and
// returns true.
bool WriteCameraPhotoIfAsked(int argc, char** argv);

// Writes the photos into the folder (ending in '/') and sets the album state
// as the settings screen leaves it, without thumbnails.
void PrepareCameraAlbum(const QString& folder);

// Whether place k of that album holds a progressive photo.
bool IsProgressivePlace(int k);
