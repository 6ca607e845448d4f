#pragma once

#include <QtGlobal>

// Writes every line of the page of photo k (1 to PhotoCount) into the open page file.
void WritePhotoPage(qint16 k);
