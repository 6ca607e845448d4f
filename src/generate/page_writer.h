#pragma once

#include "platform/disk/file_failure.h"

#include <QString>

// The one place where page text reaches a file. At most one page file is open.

// Creates the page file, or empties an existing one, and makes it the open page.
[[nodiscard]] FileResult OpenPageFile(const QString& path);

// Appends the text in Windows-1251 and then CR LF. A failed write or conversion is kept and
// reported by ClosePageFile.
void WriteLine(const QString& text);

// Closes the open page; reports the first failure of its writes or of the close.
[[nodiscard]] FileResult ClosePageFile();
