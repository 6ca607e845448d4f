#include "collect/photo_order.h"

// Stub: being written.
int MovePhotoUp(int k) { return k; }
int MovePhotoDown(int k) { return k; }
void SetPhotoTitle(int, const QString&) {}
void SetPhotoComment(int, const QString&) {}
