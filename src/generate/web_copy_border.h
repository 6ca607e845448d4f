#pragma once

#include "platform/disk/file_failure.h"

#include <QByteArray>
#include <QColor>
#include <QStringList>

#include <optional>

struct AlbumState;

// A framed web copy that the program made (it carries the program's mark),
// with its frame, all of the copy around the photo's area, made again in the
// colour `to`. No value for any other picture, however like a copy it looks
// (a user's own photo of the box's size with a plain border is never
// re-encoded), for a copy made before the mark was written, for a fitted
// copy, which has no frame, and for a copy already in that colour.
std::optional<QByteArray> RecolouredWebCopy(const QByteArray& jpeg, QColor to);

// The colour that the frames of the album's web copies are to have: the
// album's background, for an album opened for editing whose photos are
// shown without thumbnails, which may be framed copies. None for any other
// album: its photos are the user's, or its copies are fitted.
std::optional<QColor> WebCopyFrameColour(const AlbumState& album);

// The files `photos` (where the album's photos lie now, in place or copied
// into a new album) that are framed web copies of the program with a frame
// of another colour than WebCopyFrameColour take that colour, so that none
// of the old stays. Nothing else is read whole or written.
[[nodiscard]] FileResult RecolourWebCopyBorders(const AlbumState& album, const QStringList& photos);
