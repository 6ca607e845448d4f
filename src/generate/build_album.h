#pragma once

#include "platform/file_failure.h"

#include "platform/folder_paths.h"

// Turns the album state into the finished album on disk and sets AlbumFolder.
// Before any change it checks what would make the run fail half-way and then
// changes nothing; a failure during the run is reported, and nothing done
// before it is undone.
[[nodiscard]] FileResult BuildAlbum();
