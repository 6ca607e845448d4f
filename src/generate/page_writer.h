#pragma once

#include "platform/disk/file_failure.h"

#include <QString>

class PendingFiles;

// The one place where page text reaches a file. At most one page file is open.

// Creates a fresh file for the page at `path` (fresh_files.h) and makes it the
// open page; closed whole, it joins `pending`, which gives it the page's name.
[[nodiscard]] FileResult OpenPageFile(const QString& path, PendingFiles& pending);

// Appends the text in Windows-1251 and then CR LF. A failed write or conversion is kept and
// reported by ClosePageFile.
void WriteLine(const QString& text);

// Closes the open page; reports the first failure of its writes or of the
// close, and then the page's fresh file is gone.
[[nodiscard]] FileResult ClosePageFile();
