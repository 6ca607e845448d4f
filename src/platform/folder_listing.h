#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Names of the folder's ordinary files (no folders, no hidden or system
// files) that match the wildcard pattern without regard to letter case, in a
// stable order: by name, compared without regard to case. A folder that
// cannot be read lists nothing.
QStringList ListFiles(const QString& folder, const QString& pattern);

struct FolderEntry {
    QString name;
    bool isFolder = false;
};

// Every entry of the folder, hidden ones included, with its folder flag;
// "." and ".." are left out.
QList<FolderEntry> ListEntries(const QString& folder);
