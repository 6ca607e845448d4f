#pragma once

#include "platform/disk/file_failure.h"
#include "platform/disk/file_items.h"

#include <QString>

// The list of written files that the system's part of written_files.h adds
// to, and the one wait that the system does for each.
struct WrittenFile {
    QString path;
    ItemIdentity identity;
    QString shown; // the name a failure gives it
};

void AddWrittenFile(WrittenFile file);

// Waits until the file is on the disk; a failure when another file holds
// its path now.
[[nodiscard]] FileResult MakeDurable(const WrittenFile& file);
