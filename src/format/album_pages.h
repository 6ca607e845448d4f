#pragma once

#include "format/page_model.h"
#include "state/album_state.h"

#include <QtGlobal>

// The album's two page kinds, line by line. Each function gives its lines for
// the album record; the record decides which lines a page has (the number of
// photos, thumbnails or not) and the model marks where its texts go.

// start.htm: the lines before the first entry, the five lines of photo k's
// entry, the line after the last entry, and the whole page.
PageModel StartPageHeader();
PageModel StartPageEntry(const AlbumState& album, qint16 k);
PageModel StartPageClosing();
PageModel StartPage(const AlbumState& album);

// n{k}.htm for photo k, 1 to PhotoCount. The first page has no back button
// and the last no forward button, so the page of a one-photo album carries
// the home button alone.
PageModel PhotoPage(const AlbumState& album, qint16 k);

// Named lines, for those who look for one line of a page.
PageLine BodyLine();
PageLine StartPageTitleLine();
PageLine DescriptionLine();
// The start page's line that names the program: what marks a page as ours.
PageLine GeneratorLine();
PageLine EntryTitleLine(qint16 k);
PageLine EntryPictureLine(const AlbumState& album, qint16 k);
PageLine OrdinalLine(const AlbumState& album, qint16 k);
PageLine PhotoPageAlbumTitleLine();
PageLine PhotoTitleLine(qint16 k);
PageLine CommentLine(qint16 k);
PageLine PhotoLine(const AlbumState& album, qint16 k);
PageLine HomeLine();
PageLine BackLine(qint16 target);
PageLine ForwardLine(qint16 target);
