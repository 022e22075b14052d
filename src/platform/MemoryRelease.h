#pragma once

namespace lexiloop {

// Hands the heap's freed pages back to the system. The allocator keeps them otherwise, so a
// large picture or sound freed mid-run would still count as resident.
void ReleaseFreedMemory();

// Blocks of LARGE_BLOCK_BYTES and more (frames, painted pictures, textures, big shapes and
// glyphs) get pages of their own, given back as each is freed. The allocator would otherwise raise that bound to the
// largest block freed so far and then carve such blocks from its heap, where the holes they
// leave stay resident (9 MB on a 1080x1920 play screen). Called once, first thing.
void KeepLargeBlocksApart();
constexpr int LARGE_BLOCK_BYTES = 256 << 10;

}  // namespace lexiloop
