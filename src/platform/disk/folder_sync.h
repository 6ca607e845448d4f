#pragma once

#include "platform/disk/file_failure.h"

#include <QString>

// Makes the changes of the folder's entries (renames among them) last.
[[nodiscard]] FileResult SyncFolder(const QString& folder);

// Makes the entries of the folder that holds `path` last; a failure names
// `operation` and that folder.
[[nodiscard]] FileResult SyncFolderOf(const QString& path, const QString& operation);
