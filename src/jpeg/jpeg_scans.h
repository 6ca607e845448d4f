#pragma once

#include <QIODevice>

// How many scans a JPEG holds, counted from its markers without decoding:
// each start of scan, its entropy-coded data stepped over. The count stops
// at `most` + 1, so that a file of thousands of scans is told at once and
// the walk costs no more than reading the file. Read from the device's
// start in pieces, never held whole.
int ScansOfJpeg(QIODevice& file, int most);
