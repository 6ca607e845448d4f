#pragma once

#include "state/album_state.h"

#include <QtGlobal>

// The lines of start.htm before the first entry.
void WriteStartPageHeader(const AlbumState& album);
// The five lines of the entry of photo k (1 to PhotoCount).
void WriteStartPageEntry(const AlbumState& album, qint16 k);
// The same, for the album that the screens share.
void WriteStartPageHeader();
void WriteStartPageEntry(qint16 k);
// The line after the last entry.
void WriteStartPageClosing();
