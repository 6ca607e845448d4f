#include "platform/desktop/memory_return.h"

// The Windows heap gives a block of more than half a megabyte memory of its
// own, which goes back to the system when the block is freed.
void ReturnLargeBlocksToSystem() {}
