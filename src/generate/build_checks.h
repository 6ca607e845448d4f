#pragma once

#include "platform/file_failure.h"

// What would make a build run stop half-way, found before it copies, writes
// or renames anything. Each gives the first problem found, or none.

// Keep mode: the album title, the button pictures, every source file and the
// album folder that the settings screen created.
FileResult CheckKeepModeBuild();

// In-place mode: besides the title, the pictures and the source files, the
// folder must be able to take the album title as its name, and no file
// outside the album may hold one of the new names of its photos.
FileResult CheckInPlaceBuild();
