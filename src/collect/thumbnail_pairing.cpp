#include "collect/thumbnail_pairing.h"
