#pragma once

#include "state/album_state.h"

#include <QList>
#include <QString>

// A file among the folder's photos and thumbnails that the album cannot
// take: one that cannot be opened for reading (`reason` holds the system's
// reason, and `accessDenied` whether it is a matter of access rights), or one
// whose header is no JPEG's, such as a text file named .jpg or a PNG under a
// photo's name (`reason` empty).
struct UnreadablePhoto {
    QString name;
    QString reason;
    bool accessDenied = false;
};

// The folder's files (FolderPhotoNames) that the album cannot take, told by
// the file's header alone.
QList<UnreadablePhoto> UnreadablePhotos(const AlbumState& album);

// Before the photos are counted: names the files that the album cannot take
// (`unreadable`, as UnreadablePhotos gave them) and asks whether to go on without them. Yes leaves
// them out of the listing and of the photos collected; No, or Esc, goes back. A folder none of
// whose files can be taken gets one message instead of the question. Returns whether the collection
// goes on.
bool LeaveOutUnreadablePhotos(AlbumState& album, const QList<UnreadablePhoto>& unreadable);
