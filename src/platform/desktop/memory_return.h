#pragma once

// Makes the large blocks that a thread frees go back to the system at once,
// so that a memory budget of the decodes bounds what the process holds.
// Called before the first such block; later calls change nothing.
void ReturnLargeBlocksToSystem();
