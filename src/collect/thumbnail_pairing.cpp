#include "collect/thumbnail_pairing.h"

// Stub: being written.
bool ThumbnailScan(bool) { return false; }
