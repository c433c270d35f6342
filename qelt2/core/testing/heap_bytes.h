#pragma once

// Test support: what the allocator the build has holds, the C library's or the sanitizer's.

#include <malloc.h>

#include <cstddef>

// Defined only where the sanitizer's allocator stands in for the C library's.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace qelt2::testing {

inline bool sanitizer_allocator() { return &__sanitizer_get_current_allocated_bytes != nullptr; }

// The bytes of every block allocated and not freed yet: what the process holds, not what the
// allocator keeps for later.
inline std::size_t held_heap_bytes() {
  if (sanitizer_allocator()) return __sanitizer_get_current_allocated_bytes();
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
}

}  // namespace qelt2::testing
