#pragma once

#include "collect/album_folder_rules.h"
#include "platform/disk/file_failure.h"
#include "platform/disk/folder_paths.h"
#include "state/album_state.h"

#include <optional>
#include <variant>

// What stopped a build: a refusal of its checks, found before anything
// changed, or a file operation that failed during the run.
using BuildProblem = std::variant<Refusal, FileFailure>;

// The problem as the user reads it.
QString BuildProblemText(const BuildProblem& problem);

// Turns the album state into the finished album on disk and sets AlbumFolder.
// Before any change it checks what would make the run fail half-way and then
// changes nothing; a failure during the run is reported, and nothing done
// before it is undone.
[[nodiscard]] std::optional<BuildProblem> BuildAlbum(AlbumState& album);

// The steps of the build that each show one progress caption: in the keep
// mode the copy, the start page's entry and the page of each photo, in place
// the entry and the page.
int BuildStepCount(const AlbumState& album);
