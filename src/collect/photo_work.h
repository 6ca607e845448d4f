#pragma once

#include "state/album_state.h"

#include <QString>
#include <QStringList>

// What the user made of one collection on the preparation screen: the order
// of its photos and their texts, kept while the user goes back to the earlier
// screens, so that the same photos coming back get it again.
struct PhotoWork {
    QString sourceFolder;
    QStringList imagePaths; // in the user's order
    QStringList titles;
    QStringList comments;
    QList<bool> ordinalTitles;       // the titles that are still the program's ordinal words
    bool textsFromFileNames = false; // the texts were taken from the file names
};

// The work as the record holds it now.
PhotoWork TakePhotoWork(const AlbumState& album);

// When the record holds the very photos of the work, from the same folder, in
// any order: they take the work's order (with their thumbnails), and its texts
// unless the texts now come from elsewhere (the file names, or typing). Returns
// whether the photos were the same; otherwise nothing changes.
bool RestorePhotoWork(AlbumState& album, const PhotoWork& work);

// Every photo's title and comment become empty: texts typed for photos the
// user left must not stand beside other photos.
void ForgetPhotoTexts(AlbumState& album);
