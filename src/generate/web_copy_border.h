#pragma once

#include "platform/disk/file_failure.h"

#include <QByteArray>
#include <QColor>
#include <QStringList>

#include <optional>

// A framed web copy (the photo centred in the copy's box on the page's
// background) whose border has the colour `from`, with its border made
// again in the colour `to`. No value when the picture is no such copy: not
// of the box's size, or with no border of that colour on two opposite sides.
// The photo's area is where the border ends; where the photo's own edge has
// the border's colour, the narrower side of the two tells.
std::optional<QByteArray> RecolouredWebCopy(const QByteArray& jpeg, QColor from, QColor to);

struct AlbumState;

// An album opened for editing whose colour changed: the borders of its
// framed web copies, the files `photos` (where the album's photos lie now,
// in place or copied into a new album), take the new colour, so that none
// of the old stays. Nothing happens for an album whose colour stayed, or
// whose photos are no framed copies (with thumbnails the copies have no
// border).
[[nodiscard]] FileResult RecolourWebCopyBorders(const AlbumState& album, const QStringList& photos);
