#include "generate/start_page.h"
