#include "collect/album_folder.h"

// Stub: being written.
PrepareOutcome PrepareAlbumFolder() { return PrepareOutcome::BackToSelection; }
