#include "collect/source_folder.h"
