#pragma once

#include "platform/disk/file_failure.h"
#include "platform/disk/native_handle.h"

#include <QString>

// The files written since the last time they were made durable. A build
// writes many files and makes them all last before anything relies on them
// (a rename that publishes them, the message that the album is done): the
// disk starts writing each file as it is closed, and one wait covers them all.

// Notes the file open at `handle` (its last bytes written) and starts writing
// it to the disk, without waiting. Whole or not, it is remembered as this
// program left it. A failure names it `shown`, the name the user knows.
void NoteWrittenFile(NativeHandle handle, const QString& path, const QString& shown);

// The path now holds another file, already on the disk, that this program
// put there whole: the file noted under the path before needs no wait.
void ForgetWrittenFile(const QString& path);

// Remembers the file at the path, just written, as this program left it.
void RememberFileAsLeft(const QString& path);

// Whether the path holds a file this program wrote, as it left it: the same
// file, its size and times untouched since. Another program's file, or one
// that another program wrote to since, is not.
bool IsAsThisProgramLeftIt(const QString& path);

// Waits until every noted file and the entries of the folders that hold them
// are on the disk, then forgets them. A file that another program removed or
// replaced since is a failure: what the program wrote is not there.
[[nodiscard]] FileResult MakeWrittenFilesDurable();

// Forgets the noted files, for a run that starts afresh.
void ForgetWrittenFiles();
