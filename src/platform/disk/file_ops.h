#pragma once

#include "platform/disk/file_failure.h"

#include <QByteArray>
#include <QString>

// Copies a regular file into a fresh file beside the destination
// (fresh_files.h), which takes the destination's name, replacing a file of
// that name, when `pending` is published. The fresh file is written as an
// OutputFile is: never through a link, never into a special file. A copy of
// a file onto itself is no copy and no error. The copy is of the source as it
// stood at one moment: a source that another program writes to during the
// copy (its size or times change) is copied once more, and when it changes
// again the copy fails. A copy that fails leaves the destination as it was.
class PendingFiles;
[[nodiscard]] FileResult CopyPlainFile(const QString& source, const QString& destination,
                                       PendingFiles& pending);

// Renames a file or a folder (a folder path may end in '/'). Never replaces
// an existing item: when the new path is taken, the rename fails. A new name
// that differs only in letter case, on a file system that ignores it, is the
// item's own and works.
[[nodiscard]] FileResult RenameItem(const QString& oldPath, const QString& newPath);

// Creates one folder; fails when an item of that path already exists.
[[nodiscard]] FileResult CreateFolder(const QString& path);

// Whether the file system of the folder `parent` takes `name` as the name of a
// folder: those of camera cards and other systems' disks (exFAT, FAT, NTFS)
// refuse some characters, such as ':' and '?'. Learned by making that folder
// and removing it at once; a name that is already taken is taken.
bool TakesFolderName(const QString& parent, const QString& name);

// Writes a small file whole (replacing one of that name at once, never in
// part, or with Existing::Keep failing when the name is taken) and makes sure
// it is on the disk, with its entry in the folder, before returning: it
// survives a crash or a power cut. `operation` says in words what was written.
enum class Existing { Replace, Keep };
[[nodiscard]] FileResult WriteFileDurably(const QString& path, const QByteArray& bytes,
                                          const QString& operation,
                                          Existing existing = Existing::Replace);

// Gives the fresh file written at `fresh` (fresh_files.h), already on the
// disk, its name `path`, at once and whole, replacing a file of that name; it
// is remembered as this program left it.
[[nodiscard]] FileResult PutInPlace(const QString& fresh, const QString& path);

// Creates an empty file where no item of that name exists; fails otherwise.
[[nodiscard]] FileResult CreateNewFile(const QString& path);

// Removes a file. A missing file is no error.
[[nodiscard]] FileResult RemoveFile(const QString& path);

// Removes the folder when it is empty; one that holds anything, or is gone
// already, stays as it is, and that is no failure.
[[nodiscard]] FileResult RemoveEmptyFolder(const QString& path);
