#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "qelt2/perf/perf_stats.h"

namespace qelt2::perf {

// One rendered frame as the runtime measured it.
struct FrameTimes {
  std::chrono::nanoseconds rebuild{};
  std::chrono::nanoseconds layout{};
  std::chrono::nanoseconds display_list{};
  std::chrono::nanoseconds render{};
  // Nothing but running animations asked for the frame.
  bool animation_only = false;
};

struct FrameCounts {
  std::uint64_t draws = 0;
  std::uint64_t vertices = 0;
  std::uint64_t commands = 0;
};

// Adds the frame to the calling thread's statistics and writes the first-frame report and the
// one-second reports to standard error; nothing while profiling is off.
void record_frame(const FrameTimes& times, const FrameCounts& counts);

// Called with each frame that the calling thread records afterwards, profiling on or off: a
// benchmark's tally. An empty function stops it.
void observe_frames(std::function<void(const FrameTimes&, const FrameCounts&)> observer);

// The frame joins the window; the report text that falls due at `now` is appended to `out`.
void accumulate(PerfStats& stats, const FrameTimes& times, const FrameCounts& counts,
                std::chrono::steady_clock::time_point now, std::string& out);

// Appends the one-second report of the window and starts the next one at `now`.
void print_report(PerfStats& stats, std::chrono::steady_clock::time_point now, std::string& out);

}  // namespace qelt2::perf
