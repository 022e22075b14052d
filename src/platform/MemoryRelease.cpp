#include "platform/MemoryRelease.h"

#include <malloc.h>

namespace lexiloop {

void ReleaseFreedMemory() { malloc_trim(0); }

}  // namespace lexiloop
