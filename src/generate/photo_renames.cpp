/*
 * Works out which renames turn the album's files into their numbered names within one folder, and
 * carries them out. InPlaceMoves fixes the pairs and their order, PlanAlbumRenames splits them
 * into a first and a second part so that no step lands on a held name, and RenameAlbumFiles hands
 * the plan to the journal while keeping the album's paths in step. ForeignRenamePlanProblem holds
 * a plan from elsewhere to the same shape.
 */
#include "generate/photo_renames.h"

#include "generate/album_layout.h"
#include "platform/disk/file_items.h"
#include "platform/disk/folder_listing.h"
#include "state/album_state.h"

#include "collect/album_folder_rules.h"
#include "collect/photo_names.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Cuts by length alone: the path must begin with the folder, and the folder must end in its
// separator, as names are appended to it directly elsewhere here.
QString NameIn(const QString& folder, const QString& path) {
    return path.mid(folder.size());
}

// A free name for a file on its way to `target`.
QString TemporaryName(const QString& folder, const QString& target, const QSet<QString>& taken) {
    // For n3.jpg the tries are ~n3.jpg, ~2~n3.jpg, ~3~n3.jpg and so on. The set is asked as well
    // as the disk because names planned earlier are not on the disk yet.
    QString name = u'~' + target;
    for (int attempt = 2; taken.contains(name) || ItemExists(folder + name); ++attempt)
        name = u'~' + QString::number(attempt) + u'~' + target;
    return name;
}

// The album file name that a name of TemporaryName's shape is on its way to.
std::optional<QString> TemporaryTarget(const QString& name) {
    // The number is optional: ~n3.jpg and ~2~n3.jpg both give n3.jpg.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("~(?:[1-9][0-9]*~)?(.+)")));
    const QRegularExpressionMatch match = shape.match(name);
    if (!match.hasMatch() || !IsAlbumPhotoName(match.captured(1)))
        return std::nullopt;
    return match.captured(1);
}

// A photo or a thumbnail as the collection finds them.
bool IsPhotoName(const QString& name) {
    return !name.startsWith(u'.') && HasPhotoExtension(name);
}

std::optional<QString> FirstPartProblem(const QList<RenameStep>& first) {
    // A photo and its thumbnail make two files, and each file has at most one step in the first
    // part.
    if (first.size() > 2 * MaxPhotos)
        return QStringLiteral("в нём больше переименований, чем файлов в альбоме");
    QSet<QString> from;
    QSet<QString> to;
    for (const RenameStep& step : first) {
        if (!IsPhotoName(step.from))
            return QStringLiteral("%1 - не фотография").arg(Quoted(step.from));
        if (!IsAlbumPhotoName(step.to) && !TemporaryTarget(step.to))
            return QStringLiteral("%1 - не имя файла альбома").arg(Quoted(step.to));
        if (from.contains(step.from))
            return QStringLiteral("%1 переименовывается дважды").arg(Quoted(step.from));
        if (to.contains(step.to))
            return QStringLiteral("имя %1 получают два файла").arg(Quoted(step.to));
        from.insert(step.from);
        to.insert(step.to);
    }
    // The new names of the first part were free before the run.
    for (const QString& name : to) {
        if (from.contains(name))
            return QStringLiteral("%1 - и старое, и новое имя").arg(Quoted(name));
    }
    return std::nullopt;
}

// Where the album state keeps the paths of the album's own files, in the
// order of the moves.
QList<QString*> AlbumFilePlaces(AlbumState& album) {
    // The pointers lead into the album itself, so writing through them changes its state.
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
    // Names are added but never taken out, so a name that an earlier step vacates still counts as
    // held. If photo 1 is n2.jpg and photo 2 is n1.jpg, without thumbnails, the first part is
    // n2.jpg to ~n1.jpg and n1.jpg to ~n2.jpg, and the second moves both on to n1.jpg and n2.jpg.
    QSet<QString> taken(entries.cbegin(), entries.cend());
    RenamePlan plan;
    for (const AlbumFileMove& move : InPlaceMoves(album)) {
        const QString from = NameIn(folder, move.from);
        const QString target = NameIn(folder, move.to);
        // A file that already has its name needs no step.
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
    // Matching on the current path follows a file through both its steps: first to the temporary
    // name, then from it to the final one.
    return RunJournaledRenames(folder, PlanAlbumRenames(album), [&](const RenameStep& step) {
        for (QString* place : places) {
            if (*place == folder + step.from)
                *place = folder + step.to;
        }
    });
}

std::optional<QString> ForeignRenamePlanProblem(const RenamePlan& plan) {
    // Goes first because the sets below rely on it: no new name occurs twice in the first part,
    // and each is either final or temporary.
    if (std::optional<QString> problem = FirstPartProblem(plan.first))
        return problem;
    QSet<QString> parked;
    QSet<QString> finalNames;
    for (const RenameStep& step : plan.first) {
        if (TemporaryTarget(step.to))
            parked.insert(step.to);
        else
            finalNames.insert(step.to);
    }
    // Each second step must use up one parked name and lead to the very name inside it: ~2~n3.jpg
    // may only become n3.jpg. Since the parked name is then removed, a repeated step fails here
    // too.
    for (const RenameStep& step : plan.second) {
        if (!parked.contains(step.from) || TemporaryTarget(step.from) != step.to)
            return QStringLiteral("шаг %1 → %2 не продолжает ни одного временного имени")
                .arg(Quoted(step.from), Quoted(step.to));
        if (finalNames.contains(step.to))
            return QStringLiteral("имя %1 получают два файла").arg(Quoted(step.to));
        parked.remove(step.from);
        finalNames.insert(step.to);
    }
    // A file parked for good would leave a page without its picture.
    if (!parked.isEmpty())
        return QStringLiteral("файл остался бы под временным именем %1")
            .arg(Quoted(*parked.cbegin()));
    return std::nullopt;
}
