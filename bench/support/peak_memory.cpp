/*
 * Reads this process's memory figures from getrusage and the proc file system, and adjusts the
 * peak kept there.
 */
#include "bench/support/peak_memory.h"

#include <sys/resource.h>

#include <fstream>

namespace bench {

double peak_resident_mib() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // reported in KiB
}

double status_bytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    // For "VmRSS: 1234 kB" the next word is 1234, giving 1,263,616 bytes.
    if (word != key) continue;
    double kib = 0;
    status >> kib;
    return kib * 1024.0;
  }
  return -1;
}

bool reset_peak() { return bool(std::ofstream("/proc/self/clear_refs") << "5"); }

}  // namespace bench
