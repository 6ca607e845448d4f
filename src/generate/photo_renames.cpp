#include "generate/photo_renames.h"

#include "generate/album_layout.h"
#include "platform/file_items.h"
#include "state/album_state.h"

#include <QDir>
#include <QHash>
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

// The album state's path places of the album's own files, in the order of the moves.
QList<QString*> AlbumFileSlots() {
    QList<QString*> places;
    for (qint16 k = 1; k <= Album.PhotoCount; ++k) {
        places.append(&Album.ImagePaths[k]);
        if (!Album.NoThumbnails)
            places.append(&Album.ThumbPaths[k]);
    }
    return places;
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

QList<RenameStep> PlanAlbumRenames() {
    const QString& folder = Album.SourceFolder;
    const QList<AlbumFileMove> moves = InPlaceMoves();
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    const QSet<QString> listed(entries.cbegin(), entries.cend());

    // Where each file is now, and which file each new name reaches before
    // the run (on a card that ignores letter case, "n1.jpg" reaches "N1.JPG").
    QStringList current;
    QHash<QString, qsizetype> fileNamed;
    for (const AlbumFileMove& move : moves) {
        fileNamed.insert(NameIn(folder, move.from), current.size());
        current.append(NameIn(folder, move.from));
    }
    QList<qsizetype> heldBefore;
    for (const AlbumFileMove& move : moves) {
        const QString target = NameIn(folder, move.to);
        std::optional<QString> holder = listed.contains(target) ? std::optional(target)
                                        : ItemExists(move.to)   ? ListedNameOf(folder, target)
                                                                : std::nullopt;
        heldBefore.append(holder ? fileNamed.value(*holder, -1) : -1);
    }
    QList<bool> moved(moves.size(), false);
    const auto holderOf = [&](qsizetype target, const QString& name) -> qsizetype {
        for (qsizetype other = 0; other < moves.size(); ++other) {
            if (moved[other] && current[other] == name)
                return other;
        }
        const qsizetype before = heldBefore[target];
        return before >= 0 && !moved[before] ? before : -1;
    };

    QList<RenameStep> steps;
    QList<RenameStep> parked;
    QSet<QString> temporary;
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const QString target = NameIn(folder, moves[i].to);
        if (current[i] == target)
            continue;
        const qsizetype holder = holderOf(i, target);
        if (holder < 0 || holder == i) {
            steps.append({current[i], target});
        } else {
            const QString name = TemporaryName(folder, target, temporary);
            temporary.insert(name);
            steps.append({current[i], name});
            parked.append({name, target});
        }
        moved[i] = true;
        current[i] = steps.last().to;
    }
    return steps + parked;
}

FileResult RenameAlbumFiles() {
    const QString folder = Album.SourceFolder;
    const QList<QString*> places = AlbumFileSlots();
    return RunJournaledRenames(folder, PlanAlbumRenames(), [&](const RenameStep& step) {
        for (QString* place : places) {
            if (*place == folder + step.from)
                *place = folder + step.to;
        }
    });
}
