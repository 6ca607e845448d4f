#pragma once

#include "state/album_state.h"

// Fills slots 1 to 40 with the ordinal words "Первая" to "Сороковая";
// slot 0 stays empty.
void FillOrdinalNames(PhotoTexts& names);
