#include "generate/photo_renames.h"

#include "generate/album_layout.h"
#include "generate/build_album.h"
#include "platform/file_ops.h"
#include "state/album_state.h"

namespace {

QString FreeTemporaryPath(const QString& target) {
    const QString folder = *ParentFolderOf(target);
    const QString name = target.mid(folder.size());
    QString path = folder + u'~' + name;
    for (int attempt = 2; ItemExists(path); ++attempt)
        path = folder + u'~' + QString::number(attempt) + u'~' + name;
    return path;
}

} // namespace

QList<AlbumFileMove> InPlaceMoves() {
    QList<AlbumFileMove> moves;
    for (qint16 k = 1; k <= Album.PhotoCount; ++k) {
        moves.append({Album.ImagePaths[k], Album.SourceFolder + PhotoFileName(k)});
        if (!Album.NoThumbnails)
            moves.append({Album.ThumbPaths[k], Album.SourceFolder + ThumbFileName(k)});
    }
    return moves;
}

FileResult RenameAlbumFiles() {
    QList<AlbumFileMove> parked;
    for (const AlbumFileMove& move : InPlaceMoves()) {
        if (move.from == move.to)
            continue;
        // The holder of a taken name is one of the album's own files, which
        // leaves it in this first pass.
        if (!ItemExists(move.to)) {
            if (FileResult failure = RenameItem(move.from, move.to))
                return failure;
            continue;
        }
        const QString temporary = FreeTemporaryPath(move.to);
        if (FileResult failure = RenameItem(move.from, temporary))
            return failure;
        parked.append({temporary, move.to});
    }
    for (const AlbumFileMove& move : parked) {
        if (FileResult failure = RenameItem(move.from, move.to))
            return failure;
    }
    return std::nullopt;
}
