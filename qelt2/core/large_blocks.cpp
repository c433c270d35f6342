#include "qelt2/core/large_blocks.h"

#include <malloc.h>

#include <cstddef>

namespace qelt2 {

namespace {

// Above the allocator's own starting bound (128 KiB), so what it maps by default stays mapped,
// and below a pushed message's few MiB.
constexpr std::size_t OWN_PAGES_FROM = std::size_t{256} << 10;

}  // namespace

void give_large_blocks_back_at_once() {
  // A fixed bound also stops the allocator from moving it.
  ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(OWN_PAGES_FROM));
}

}  // namespace qelt2
