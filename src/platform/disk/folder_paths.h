#pragma once

#include <QString>

#include <optional>

// The folder part of a path, ending in '/': the folder that holds a file, or
// the folder that holds a folder given with its final '/'. A root or a bare
// name has none.
std::optional<QString> ParentFolderOf(const QString& path);

// The path without a final '/', so that a folder given with it names the
// folder itself; a root keeps its '/'.
QString WithoutFinalSlash(QString path);

// The program's current folder, as listed names are given (native_names.h),
// so that it is reached again whatever its name holds.
QString CurrentFolder();
