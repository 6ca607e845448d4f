#pragma once

#include "state/album_state.h"

#include <QString>

// The title and the comment that one file name carries.
struct FileNameTexts {
    QString title;
    QString comment;
};

// "{title}#{comment}.jpg" (or ".jpeg"): the first '#' splits, and the
// extension belongs to neither text. A name without '#' gives only the comment; the title is
// then `defaultTitle` (the photo's ordinal word).
FileNameTexts TextsFromFileName(const QString& name, const QString& defaultTitle);

// When the album takes its texts from file names and has no thumbnails, gives
// each photo the title and comment that the name of its own file carries;
// otherwise changes nothing. PhotoCount stays the number of collected photos.
void TakeTextsFromFileNames(AlbumState& album);
