#pragma once

namespace bench {

// Heap allocations made through operator new so far in this process; a benchmark reports the
// difference over its loop to show that a hot path does not allocate.
long allocation_count();

}  // namespace bench
