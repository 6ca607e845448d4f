/*
 * Decides whether a name belongs to an album by generating the names the format can give and
 * comparing, and tells where the album's pictures come from.
 */
#include "generate/album_layout.h"

#include "platform/desktop/program_folder.h"
#include "state/album_state.h"

QString ButtonPictureSource(const QString& name) {
    return ProgramDataFile(name);
}

QStringList AlbumPhotoPaths(const AlbumState& album) {
    // Photos count from 1, so entry 0 is skipped: PhotoCount 3 gives entries 1, 2 and 3.
    return QStringList(album.ImagePaths.begin() + 1,
                       album.ImagePaths.begin() + 1 + album.PhotoCount);
}

bool IsAlbumPhotoName(const QString& name) {
    for (qint16 k = 1; k <= MaxPhotos; ++k) {
        if (name == PhotoFileName(k) || name == ThumbFileName(k))
            return true;
    }
    return false;
}

bool IsAlbumFileName(const QString& name) {
    if (name == StartPageName || ButtonPictureNames.contains(name) || IsAlbumPhotoName(name))
        return true;
    for (qint16 k = 1; k <= MaxPhotos; ++k) {
        if (name == PhotoPageName(k))
            return true;
    }
    return false;
}
