#pragma once

#include "state/album_state.h"

enum class PrepareOutcome {
    Prepared,   // the album folder is ready (or not needed, in place)
    MadeFolder, // ready, and made now: it was not there before
    Refused,    // a message was shown; nothing was created
};

// "Подготовить" on the settings screen: makes sure that the album title can
// name the album's folder and that no item of that name is in the way, and in
// the mode that keeps the source folder creates that folder. Shows the
// message itself when it cannot go on; nothing is created then.
PrepareOutcome PrepareAlbumFolder(const AlbumState& album);
