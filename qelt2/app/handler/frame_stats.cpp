/*
 * Collects the frame-time overlay's figures: one call per sample appends the time since the sample
 * before, the other overwrites the last frame's counts.
 */
#include "qelt2/app/handler/frame_stats.h"

namespace qelt2::app::handler {

void FrameStats::sample_interval() {
  const auto now = std::chrono::steady_clock::now();
  const auto interval = now > last_tick_ ? now - last_tick_ : std::chrono::steady_clock::duration::zero();
  last_tick_ = now;
  if (!overlay_) return;
  // At 120 samples the oldest goes first, so the queue never exceeds that.
  if (samples_.size() >= MAX_SAMPLES) samples_.pop_front();
  samples_.push_back(std::chrono::duration<float>(interval).count());
}

void FrameStats::store(const gpu::renderer::FrameCounts& counts, const gpu::renderer::AtlasStats& atlas,
                       std::uint64_t list_commands, std::uint64_t elements) {
  if (!overlay_) return;
  draw_calls_ = counts.draw_calls;
  // This figure counts indices, so a vertex used by two triangles counts twice.
  vertices_ = counts.indices;
  elements_ = elements;
  glyphs_ = atlas.glyph_count;
  atlas_kb_ = atlas.estimated_bytes / 1024;
  dl_commands_ = list_commands;
}

}  // namespace qelt2::app::handler
