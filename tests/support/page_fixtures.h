#pragma once

#include "format/page_model.h"
#include "state/album_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The pages kept in tests/fixtures/pages: bytes written once, line by line
// as the album format stands, and checked by hand against it. The start
// pages were kept with the default site address, which stands for the
// address of the build.
QByteArray KeptPage(const QString& name);

// The model's lines for the album, split and decoded as a page file of them
// reads (a text with CR LF spreads over several lines).
QStringList ModelFileLines(const PageModel& model, const AlbumState& album);

// The album record that the pages in the folder carry, read with the album
// format: start.htm and n1.htm … n{count}.htm of an album with thumbnails or
// without. Fails the test at the first page that does not read.
AlbumState PagesRead(const QString& folder, int count, bool noThumbnails);
