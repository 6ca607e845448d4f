#pragma once

#include <QString>

#include <optional>

// The folder part of a path, ending in '/': the folder that holds a file, or
// the folder that holds a folder given with its final '/'. A root or a bare
// name has none.
std::optional<QString> ParentFolderOf(const QString& path);
