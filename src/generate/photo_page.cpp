#include "generate/photo_page.h"

// Stub: being written.
void WritePhotoPage(qint16) {}
