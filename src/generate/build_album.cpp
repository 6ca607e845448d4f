#include "generate/build_album.h"
