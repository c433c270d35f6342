#include "bench/support/peak_memory.h"

#include <sys/resource.h>

namespace bench {

double peak_resident_mib() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // reported in KiB
}

}  // namespace bench
