#pragma once

#include "state/album_state.h"

#include <QString>

// Lines that the start page and the photo pages share.

// Declares the code page that PageWriter writes.
QString CharsetLine();
// The body with the album's background colour and no margins.
QString BodyLine(const AlbumState& album);
// The pages keep lines of one blank between their blocks.
inline const QString BlankLine = QStringLiteral(" ");
