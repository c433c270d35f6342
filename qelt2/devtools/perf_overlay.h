#pragma once

#include <cstdint>

#include "qelt2/devtools/ring.h"
#include "qelt2/render/display_list/display_list.h"

namespace qelt2::devtools {

// The always-on box in the window's top right corner: the frame rate from the event loop's
// turn intervals and the last rendered frame's counts.
struct PerfOverlay {
  static constexpr std::uint64_t MAX_SAMPLES = 120;

  Ring<float> samples{MAX_SAMPLES};
  std::uint64_t max_samples = MAX_SAMPLES;
  std::uint64_t draw_calls = 0;
  std::uint64_t vertices = 0;
  std::uint64_t elements = 0;
  std::uint64_t glyphs = 0;
  std::uint64_t atlas_kb = 0;
  std::uint64_t dl_commands = 0;

  // One interval between two turns of the event loop, in seconds.
  void add_sample(float seconds) { samples.push(seconds); }
};

void paint_perf_overlay(const PerfOverlay& overlay, render::display_list::DisplayList& list);

}  // namespace qelt2::devtools
