#pragma once

#include "platform/file_failure.h"

#include <QString>

#include <optional>

// The folder part of a path, ending in '/': the folder that holds a file, or
// the folder that holds a folder given with its final '/'. A root or a bare
// name has none.
std::optional<QString> ParentFolderOf(const QString& path);

// Turns the album state into the finished album on disk and sets AlbumFolder.
// Before any change it checks what would make the run fail half-way and then
// changes nothing; a failure during the run is reported, and nothing done
// before it is undone.
FileResult BuildAlbum();
