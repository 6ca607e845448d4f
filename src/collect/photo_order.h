#pragma once

#include <QString>

// k is the selected place, 1 to PhotoCount, or 0 when no place is selected
// (every operation then does nothing). The moves return the place to select
// afterwards.
int MovePhotoUp(int k);
int MovePhotoDown(int k);
void SetPhotoTitle(int k, const QString& text);
void SetPhotoComment(int k, const QString& text);
