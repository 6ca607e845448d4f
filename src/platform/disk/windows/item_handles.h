#pragma once

#include "platform/disk/file_items.h"
#include "platform/disk/read_file.h"

#include <QString>

#include <optional>

#include <windows.h>

// Items of the file system as handles show them, for the Windows bodies.

// Opens the item for the given access, sharing it with every other program.
// Unless `followLinks`, a reparse point (a link, a junction) is the item
// itself, never what it leads to.
HANDLE OpenItem(const QString& path, DWORD access, bool followLinks);

// What the system says of an open item.
struct ItemInfo {
    ItemKind kind = ItemKind::Missing;
    ItemIdentity identity;
    FileStamp stamp;
};

std::optional<ItemInfo> InfoOf(HANDLE handle);

// Whether the error says that nothing holds the path.
bool IsMissingError(DWORD error);
