#pragma once

#include "platform/disk/folder_listing.h"

#include <QString>
#include <QStringList>

// The system's part of the listing: one pass over the folder's entries, hidden
// ones left out, in no particular order. A folder that cannot be read lists
// nothing.
FolderListing ReadFolder(const QString& folder, const QStringList& endings);

// Whether the name has one of the endings, without regard to letter case.
bool MatchesEnding(const QString& name, const QStringList& endings);
