#pragma once

#include <QString>

// The preparation screen's benchmarks walk an album of forty photos of 24
// megapixels, every fourth one a progressive JPEG. Two photos are written by
// a child run of the benchmark, so that making them at full size never counts
// in its own memory, and copied to forty files.

// Call first in main: in the child run it writes the photo asked for and
// returns true.
bool WriteCameraPhotoIfAsked(int argc, char** argv);

class QListWidget;

// Writes the photos into the folder (ending in '/'), sets the album state as
// the settings screen leaves it, without thumbnails, and opens the
// preparation screen on place 1; returns its list of places.
QListWidget* OpenCameraAlbum(const QString& folder);

// A user's pause: the event loop runs, and with it what the screen does meanwhile.
void Linger(int milliseconds);

// Whether place k of that album holds a progressive photo.
bool IsProgressivePlace(int k);
