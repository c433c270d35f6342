#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

#include "qelt2/gpu/renderer/renderer.h"

namespace qelt2::app::handler {

// The frame-time overlay's figures: the newest frame intervals in seconds and the counts of the
// last frame. Nothing is kept while the overlay is off.
class FrameStats {
 public:
  explicit FrameStats(bool overlay) : overlay_(overlay) {}

  bool overlay() const { return overlay_; }
  // The time since the last sample joins the newest intervals.
  void sample_interval();
  void store(const gpu::renderer::FrameCounts& counts, const gpu::renderer::AtlasStats& atlas,
             std::uint64_t list_commands, std::uint64_t elements);

 private:
  static constexpr std::size_t MAX_SAMPLES = 120;

  bool overlay_;
  std::chrono::steady_clock::time_point last_tick_ = std::chrono::steady_clock::now();
  std::deque<float> samples_;
  std::uint64_t draw_calls_ = 0;
  std::uint64_t vertices_ = 0;
  std::uint64_t elements_ = 0;
  std::uint64_t glyphs_ = 0;
  std::uint64_t atlas_kb_ = 0;
  std::uint64_t dl_commands_ = 0;
};

}  // namespace qelt2::app::handler
