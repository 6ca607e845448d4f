#pragma once

#include "platform/disk/file_failure.h"

#include <QList>
#include <QString>

// A file is written beside its name and takes it whole once written: under a
// fresh name of the program's own (the name, then ".kadrix-" and a mark that
// this run of the program picks at random), created only where no item of
// that name exists, so that nothing of the user's is ever emptied. While such
// files are in a folder, a record there (an empty file ".kadrix-writing-"
// followed by the same mark, made before them) says whose they are: a run
// stopped half-way leaves its record beside them, and the next one removes
// exactly those files. Files new to their folder that a stop catches while
// they take their names are listed in the record first, each as it is on
// the disk, and the next run removes those that are still exactly so.

// The fresh name for `path` at the given try (another is taken when one is held).
QString FreshPathFor(const QString& path, int attempt);

// A fresh file is about to be made in the folder: its record is made first,
// unless this run has one there already.
[[nodiscard]] FileResult BeginFreshFile(const QString& folder);

// The fresh file took its name or was removed (or was never made): the record
// goes with the last of the folder's.
void FreshFileGone(const QString& fresh);

// Removes the fresh file; a missing one is no error.
void RemoveFreshFile(const QString& fresh);

// Removes what an earlier run of the program left unfinished in the folder:
// the fresh files its record names, the files its record lists that are still
// exactly as listed, and the record. A list is taken only when it is whole and
// lists plain names of the folder that `mayBeListed` accepts. Nothing else is
// touched: no file without the mark of a record found there, nothing that is
// not a regular file. The files of this run that are still under way stay.
void RemoveLeftFreshFiles(const QString& folder, bool (*mayBeListed)(const QString& name));

// Files written fresh that take their names together once they are all on the
// disk. Those that have not taken their names when it goes are removed.
class PendingFiles {
public:
    PendingFiles() = default;
    ~PendingFiles();
    PendingFiles(const PendingFiles&) = delete;
    PendingFiles& operator=(const PendingFiles&) = delete;

    void Add(const QString& fresh, const QString& path);
    // The fresh file that is to become `path`; `path` itself when none is.
    QString FreshOf(const QString& path) const;
    // The name that the fresh file is to take; `fresh` itself when none is.
    QString PathOf(const QString& fresh) const;

    // What a stop while the files take their names leaves under those names:
    // kept, where they replace what the folder held, or removed by the next
    // run, where they are new to the folder.
    enum class OnStop { Kept, Removed };

    // Everything written so far on the disk, then the files under their names
    // and the folders' entries on the disk.
    [[nodiscard]] FileResult Publish(OnStop published = OnStop::Kept);

private:
    struct Pending {
        QString fresh;
        QString path;
    };
    QList<Pending> pending_;
};
