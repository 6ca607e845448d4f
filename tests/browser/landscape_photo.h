#pragma once

#include <QString>

// Writes a JPEG that looks like a small landscape (sky, sun, hills; the
// colours follow the seed), so that pages and screens show something to look at.
// Returns false when the file cannot be written.
bool WriteLandscapePhoto(const QString& path, int seed, int width, int height);
