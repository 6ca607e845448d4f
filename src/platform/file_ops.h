#pragma once

#include "platform/file_failure.h"

#include <QString>

// Copies a file; an existing destination file is replaced.
FileResult CopyPlainFile(const QString& source, const QString& destination);

// Renames a file or a folder (a folder path may end in '/'). Never replaces
// an existing item: when the new path is taken, the rename fails.
FileResult RenameItem(const QString& oldPath, const QString& newPath);

// Creates one folder; fails when an item of that path already exists.
FileResult CreateFolder(const QString& path);
