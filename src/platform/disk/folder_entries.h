#pragma once

#include "platform/disk/folder_listing.h"

#include <QString>
#include <QStringList>

// The system's part of the listing: one pass over the folder's entries, hidden
// ones left out, in no particular order. A folder that cannot be read lists
// nothing.
FolderListing ReadFolder(const QString& folder, const QStringList& endings);

// What an entry is, links followed; a link that leads nowhere is neither
// file nor folder.
enum class EntryKind { File, Folder, Other };

// Adds a visible entry to the listing: a folder, or a file with one of the
// endings (matched without regard to letter case).
void AddListed(FolderListing& listing, const QString& name, EntryKind kind,
               const QStringList& endings);
