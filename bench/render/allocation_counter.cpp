/*
 * Replaces the global operator new and delete with malloc and free, counting each request in an
 * atomic that allocations() reads.
 */
#include "bench/render/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> count{0};
}

namespace bench_render {
std::size_t allocations() { return count.load(std::memory_order_relaxed); }
}  // namespace bench_render

void* operator new(std::size_t size) {
  count.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, so zero asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
