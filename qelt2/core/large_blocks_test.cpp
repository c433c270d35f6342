#include "qelt2/core/large_blocks.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstdlib>

#include "qelt2/core/testing/heap_bytes.h"

namespace qelt2 {
namespace {

// The bytes of the blocks that have pages of their own.
long long mapped_bytes() { return static_cast<long long>(::mallinfo2().hblkhd); }

// Kept where the compiler cannot see it go unused, so the allocation stays.
void* volatile kept = nullptr;

// The allocator's own rule would raise its bound to the block freed first, and serve the same
// block asked for again from its heap, which keeps the pages once it is freed.
TEST(LargeBlocks, ABlockFreedAndAskedForAgainGetsPagesOfItsOwnEachTime) {
  if (testing::sanitizer_allocator()) GTEST_SKIP() << "the sanitizer's allocator has no such bound";
  give_large_blocks_back_at_once();
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  for (int round = 0; round < 3; ++round) {
    const long long before = mapped_bytes();
    kept = std::malloc(kBlock);
    const long long held = mapped_bytes();
    std::free(kept);
    EXPECT_GE(held - before, static_cast<long long>(kBlock)) << "round " << round;
    EXPECT_LT(mapped_bytes(), held) << "round " << round << ": its pages went back";
  }
}

}  // namespace
}  // namespace qelt2
