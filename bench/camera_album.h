#pragma once

#include <QString>

// The preparation screen's benchmarks walk an album of forty photos of 24
// megapixels, every fourth one a progressive JPEG. The photos are written by
// a child run of the benchmark, so that making them at full size never counts
// in its own memory, and copied to forty files. With unusual photos, places
// 1, 2, 5, 6 … hold in turn the JPEG kinds that cameras seldom write: coded
// arithmetically, CMYK or YCCK, 13 MB of metadata, a second photo appended,
// cut short, 12-bit or lossless.

// Call first in main: in the child run it writes the photo asked for and
// returns true.
bool WriteCameraPhotoIfAsked(int argc, char** argv);

class QListWidget;

// Writes the photos into the folder (ending in '/'), sets the album state as
// the settings screen leaves it, without thumbnails, and opens the
// preparation screen on place 1; returns its list of places.
QListWidget* OpenCameraAlbum(const QString& folder, bool unusual = false);

// A user's pause: the event loop runs, and with it what the screen does meanwhile.
void Linger(int milliseconds);

// Whether place k of that album holds a progressive photo of the usual kind.
bool IsProgressivePlace(int k);
