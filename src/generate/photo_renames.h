#pragma once

#include "platform/disk/file_failure.h"
#include "platform/disk/rename_journal.h"
#include "state/album_state.h"

#include <QList>
#include <QString>

#include <optional>

// One of the album's own files and the name it takes in the in-place mode.
struct AlbumFileMove {
    QString from;
    QString to;
};

// Photo k to n{k}.jpg and, with thumbnails, thumbnail k to n{k}-m.jpg, all in
// the source folder, for k from 1 to PhotoCount.
QList<AlbumFileMove> InPlaceMoves(const AlbumState& album);

// The paths of the album's own files, in the order of the moves: photo k and,
// with thumbnails, thumbnail k.
QStringList AlbumSourcePaths(const AlbumState& album);

// The renames that give the album's own files their new names. A name held
// before the run (by another of them, as in a folder converted before, or by
// the file itself in another letter case) is reached in two steps, through a
// temporary name that is free. Expects the checks of the in-place mode to
// have passed: no new name is held by anything but the album's files.
RenamePlan PlanAlbumRenames(const AlbumState& album);

// What makes a plan read back from a journal one that PlanAlbumRenames never
// makes: the album's photos (the folder's *.jpg and *.jpeg files) to n{k}.jpg and
// n{k}-m.jpg, each at most once, directly or through one temporary "~" name
// that its second step then leaves. None for a plan of that shape.
std::optional<QString> ForeignRenamePlanProblem(const RenamePlan& plan);

// Carries out the plan through the crash-safe journal. The album state
// follows every completed rename, so that after a failure a retry sees the
// folder as it is.
[[nodiscard]] FileResult RenameAlbumFiles(AlbumState& album);
