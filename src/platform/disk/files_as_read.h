#pragma once

#include <QString>

// Files that the program read and may remove later, when they turn out to be
// its own and of no further use: only the very file that was read, untouched
// since, is ever removed, never one that another program or the user put
// under its name meanwhile.

// Notes the file at the path as it stands, just before it is read.
void NoteFileAsRead(const QString& path);

// Whether the path still holds the regular file noted there, with the same
// identity, size and times.
bool IsStillAsRead(const QString& path);
