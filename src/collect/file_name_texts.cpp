#include "collect/file_name_texts.h"
