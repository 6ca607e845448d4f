#pragma once

#include "format/page_model.h"
#include "state/album_state.h"

#include <QByteArray>

// Reads a page back into the album record: the page's bytes must be exactly
// what the model writes for some values of the record, and those values are
// stored into `album` (its title, description, colour, and the photos'
// titles and comments, as the model places them). A page that differs from
// the model anywhere, even in one blank, is not read and leaves `album` as
// it was. The model is made for the page's shape: its photo number, the
// album's photo count and whether it has thumbnails.
[[nodiscard]] bool ReadPage(const QByteArray& bytes, const PageModel& model, AlbumState& album);
