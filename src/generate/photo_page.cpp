#include "generate/photo_page.h"
