#include "collect/file_name_texts.h"

// Stub: being written.
void TakeTextsFromFileNames() {}
