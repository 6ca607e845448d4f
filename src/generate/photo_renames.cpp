#include "generate/photo_renames.h"

#include "generate/album_layout.h"
#include "platform/file_items.h"
#include "platform/folder_listing.h"
#include "state/album_state.h"

#include <QSet>

namespace {

QString NameIn(const QString& folder, const QString& path) {
    return path.mid(folder.size());
}

// A free name for a file on its way to `target`.
QString TemporaryName(const QString& folder, const QString& target, const QSet<QString>& taken) {
    QString name = u'~' + target;
    for (int attempt = 2; taken.contains(name) || ItemExists(folder + name); ++attempt)
        name = u'~' + QString::number(attempt) + u'~' + target;
    return name;
}

// Where the album state keeps the paths of the album's own files, in the
// order of the moves.
QList<QString*> AlbumFilePlaces(AlbumState& album) {
    QList<QString*> places;
    for (qint16 k = 1; k <= album.PhotoCount; ++k) {
        places.append(&album.ImagePaths[k]);
        if (!album.NoThumbnails)
            places.append(&album.ThumbPaths[k]);
    }
    return places;
}

} // namespace

QList<AlbumFileMove> InPlaceMoves(const AlbumState& album) {
    QList<AlbumFileMove> moves;
    for (qint16 k = 1; k <= album.PhotoCount; ++k) {
        moves.append({album.ImagePaths[k], album.SourceFolder + PhotoFileName(k)});
        if (!album.NoThumbnails)
            moves.append({album.ThumbPaths[k], album.SourceFolder + ThumbFileName(k)});
    }
    return moves;
}

QStringList AlbumSourcePaths(const AlbumState& album) {
    QStringList paths;
    for (const AlbumFileMove& move : InPlaceMoves(album))
        paths.append(move.from);
    return paths;
}

RenamePlan PlanAlbumRenames(const AlbumState& album) {
    const QString& folder = album.SourceFolder;
    const QStringList entries = EntryNames(folder);
    QSet<QString> taken(entries.cbegin(), entries.cend());
    RenamePlan plan;
    for (const AlbumFileMove& move : InPlaceMoves(album)) {
        const QString from = NameIn(folder, move.from);
        const QString target = NameIn(folder, move.to);
        if (from == target)
            continue;
        // A name held before the run (by another of the album's files, or by
        // this one in another letter case) is reached through a free one.
        if (!taken.contains(target) && !ItemExists(move.to)) {
            plan.first.append({from, target});
        } else {
            const QString temporary = TemporaryName(folder, target, taken);
            plan.first.append({from, temporary});
            plan.second.append({temporary, target});
        }
        taken.insert(plan.first.last().to);
    }
    return plan;
}

FileResult RenameAlbumFiles(AlbumState& album) {
    const QString folder = album.SourceFolder;
    const QList<QString*> places = AlbumFilePlaces(album);
    return RunJournaledRenames(folder, PlanAlbumRenames(album), [&](const RenameStep& step) {
        for (QString* place : places) {
            if (*place == folder + step.from)
                *place = folder + step.to;
        }
    });
}
