#pragma once

// Hands the heap's free pages back to the system. Work done on worker threads
// (the download's parse, the catalogue's ordering) leaves its freed memory in
// glibc's per-thread arenas, which keep it resident until the process ends;
// called once such work is over, it lowers the terminal's resident memory by
// what that work held. Costs a walk over the heaps: not for hot paths.
void giveBackFreeMemory();
