#pragma once

#include <QtGlobal>

// Writes every line of the page of photo k (1 to PhotoCount) into the open page
// file. The first page has no back button and the last no forward button, so
// the page of a one-photo album carries the home button alone.
void WritePhotoPage(qint16 k);
