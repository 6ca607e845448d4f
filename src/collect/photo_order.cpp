#include "collect/photo_order.h"
