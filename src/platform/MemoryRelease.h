#pragma once

namespace lexiloop {

// Hands the heap's freed pages back to the system. The allocator keeps them otherwise, so a
// large picture or sound freed mid-run would still count as resident.
void ReleaseFreedMemory();

}  // namespace lexiloop
