#pragma once

#include <QtGlobal>

// The lines of start.htm before the first entry.
void WriteStartPageHeader();
// The five lines of the entry of photo k (1 to PhotoCount).
void WriteStartPageEntry(qint16 k);
// The line after the last entry.
void WriteStartPageClosing();
