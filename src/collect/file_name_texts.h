#pragma once

#include "state/album_state.h"

#include <QString>

// The title and the comment that one file name carries.
struct FileNameTexts {
    QString title;
    QString comment;
    // The name carries no title: the title is the default one.
    bool defaultTitle = false;
};

// "{title}#{comment}.jpg" (or ".jpeg"): the first '#' splits, and the
// extension belongs to neither text. A name without '#' gives only the comment; the title is
// then `defaultTitle` (the photo's ordinal word).
FileNameTexts TextsFromFileName(const QString& name, const QString& defaultTitle);

// When the album takes its texts from file names, gives each photo the title
// and comment that the name of its own file carries (with thumbnails too:
// the photo's name, not its thumbnail's); otherwise changes nothing.
// PhotoCount stays the number of collected photos.
void TakeTextsFromFileNames(AlbumState& album);

// Whether the album's texts come from its file names.
bool TextsComeFromFileNames(const AlbumState& album);
