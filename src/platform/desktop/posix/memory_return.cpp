#include "platform/desktop/memory_return.h"

#include <malloc.h>

void ReturnLargeBlocksToSystem() {
    // With glibc's sliding threshold a freed picture would stay in each
    // thread's arena.
    static const int fixedThreshold = mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    static_cast<void>(fixedThreshold);
}
