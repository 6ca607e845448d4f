#include "generate/album_layout.h"

#include "platform/desktop/program_folder.h"
#include "state/album_state.h"

QString ButtonPictureSource(const QString& name) {
    return ProgramDataFile(name);
}

QStringList AlbumPhotoPaths(const AlbumState& album) {
    return QStringList(album.ImagePaths.begin() + 1,
                       album.ImagePaths.begin() + 1 + album.PhotoCount);
}
