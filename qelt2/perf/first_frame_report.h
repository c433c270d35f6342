#pragma once

// The line both first-frame programs print once their first frame is out.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace qelt2::perf {

// Milliseconds since BENCH_T0 (nanoseconds of CLOCK_REALTIME, set by the script just before the
// start) and the peak resident size so far.
inline void first_frame_report() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const char* t0 = std::getenv("BENCH_T0");
  const double start_ns = t0 ? std::strtod(t0, nullptr) : 0;
  const double now_ns = static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("first_frame_ms %.1f peak_rss_kb %ld\n", (now_ns - start_ns) / 1e6, usage.ru_maxrss);
  std::fflush(stdout);
}

}  // namespace qelt2::perf
