#pragma once

#include "generate/build_album.h"

struct AlbumState;

// The keep mode's photo step with web copies: the copies are made in the
// background while each photo's caption and pause go on as before, and the
// files are written only once every photo has decoded, so that a photo that
// does not decode stops the build, by name, before it has written anything.
// The thumbnails are copied as they are, beside their photos. Every file is
// written fresh and joins `pending`, which gives it its name.
class PendingFiles;
[[nodiscard]] std::optional<BuildProblem>
CopyWebPhotos(const AlbumState& album, const QString& albumFolder, PendingFiles& pending);
