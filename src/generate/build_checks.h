#pragma once

#include "collect/album_folder_rules.h"
#include "platform/disk/file_items.h"

#include <optional>

// What would make a build run stop half-way, found before it copies, writes
// or renames anything. Each gives the first problem found, or none.

// Keep mode: the album title, the button pictures, every source file, the
// album folder that the settings screen made, and every name the album's
// files take in it.
std::optional<Refusal> CheckKeepModeBuild(const AlbumState& album);

// In-place mode: besides the title, the pictures and the source files, the
// folder must be able to take the album title as its name, no file may be in
// the album twice, and no item outside the album may hold one of the names
// the album's files take.
std::optional<Refusal> CheckInPlaceBuild(const AlbumState& album);

// In place, just before the renames: the folder is still the one the run
// began in (`folder`, looked at then), no other program has begun to convert
// it, and no item that is not one of the album's own files (an item that
// appeared during the run) holds a new name.
std::optional<Refusal> CheckNewPhotoNames(const AlbumState& album,
                                          const std::optional<ItemIdentity>& folder);
