#pragma once

namespace qelt2 {

// Blocks of a few hundred KiB and up (a pushed message, a decoded image) get pages of their own
// that go back to the system when freed. Without this the allocator raises that bound to the
// largest block freed so far and serves later ones from its per-thread heaps, where a flood of
// large distinct messages keeps hundreds of MiB that are never given back.
void give_large_blocks_back_at_once();

}  // namespace qelt2
