#include "collect/album_folder.h"
