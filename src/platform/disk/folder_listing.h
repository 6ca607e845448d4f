#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What one pass over a folder finds. Hidden entries are left out; names are in
// the order a file manager shows them (see SortForDisplay). Every name is as
// native_names.h says, so that it reaches its own entry again.
struct FolderListing {
    // The subfolders (links to folders included).
    QStringList folders;
    // The ordinary files (links to them included) that match the pattern.
    QStringList files;
};

// Lists the folder once. Each of `patterns` is "*" followed by an ending that
// file names may have, matched without regard to letter case ({"*.jpg",
// "*.jpeg"}; {"*"} for every file). A folder that cannot be read lists nothing.
FolderListing ListFolder(const QString& folder, const QStringList& patterns);

// The files of ListFolder alone.
QStringList ListFiles(const QString& folder, const QStringList& patterns);

// Sorts names as a file manager shows them: without regard to letter case,
// runs of digits compared as numbers, Cyrillic in the Russian alphabet (Ё next
// to Е) before Latin. Names equal but for letter case keep one fixed order.
void SortForDisplay(QStringList& names);

// The names of every entry of the folder, hidden ones included, in no
// particular order; "." and ".." are left out.
QStringList EntryNames(const QString& folder);

// Whether the folder holds nothing at all, hidden entries included.
bool IsEmptyFolder(const QString& folder);
