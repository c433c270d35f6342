#pragma once

#include <cstddef>

namespace bench_render {

// Heap allocations made by this process so far (counted by the benchmark's operator new).
std::size_t allocations();

}  // namespace bench_render
