/*
 * Forwards both memory requests to glibc's malloc extensions, ignoring their results.
 */
#include "platform/MemoryRelease.h"

#include <malloc.h>

namespace lexiloop {

void ReleaseFreedMemory() { malloc_trim(0); }

void KeepLargeBlocksApart() { mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES); }

}  // namespace lexiloop
