#include "qelt2/app/handler/app_handler.h"
#include "qelt2/perf/counters.h"

#include <array>
#include <utility>

// What the runtime measures of its frames, for the overlay, the profiler and the report.

namespace qelt2::app::handler {

std::chrono::nanoseconds AppHandler::sample_turn() {
  const auto now = std::chrono::steady_clock::now();
  const auto interval = now > last_turn ? now - last_turn : std::chrono::steady_clock::duration::zero();
  last_turn = now;
  if (perf_overlay) perf_overlay->add_sample(std::chrono::duration<float>(interval).count());
  return interval;
}

void AppHandler::record_frame_figures(const perf::FrameTimes& times, const gpu::renderer::FrameCounts& counts) {
  std::uint64_t commands = display_list.commands().size();
  for (const auto& layer : display_list.layers()) commands += layer.size();
  const gpu::renderer::AtlasStats atlas = renderer->atlas_stats();
  const gpu::TexturePoolStats pool = renderer->texture_pool_stats();
  const std::uint64_t elements = tree->nodes().live_count();
  const std::uint64_t atlas_kb = (atlas.estimated_bytes + pool.memory_bytes) >> 10;
  // Draw calls follow how much of the frame was redrawn, so they would keep showing figures that
  // change only because they were shown: the scene's own counts decide.
  const std::array<std::uint64_t, 4> counted{commands, elements, atlas.glyph_count, atlas_kb};
  figures_moved = std::exchange(figure_counts, counted) != counted;
  if (perf_overlay) {
    perf_overlay->draw_calls = counts.draw_calls;
    perf_overlay->vertices = counts.indices;
    perf_overlay->elements = elements;
    perf_overlay->glyphs = atlas.glyph_count;
    perf_overlay->atlas_kb = atlas_kb;
    perf_overlay->dl_commands = commands;
  }
  perf::record_frame(times, {counts.draw_calls, counts.indices, commands});
  if (!devtools.open) return;
  devtools::FrameStats stats{.layout_us = perf::micros_of(times.layout),
                             .display_list_us = perf::micros_of(times.display_list),
                             .render_us = perf::micros_of(times.render),
                             .elements = elements,
                             .draw_calls = counts.draw_calls,
                             .vertices = counts.indices,
                             .glyphs = atlas.glyph_count,
                             .atlas_kb = atlas_kb,
                             .dl_commands = commands};
  stats.total_us = stats.layout_us + stats.display_list_us + stats.render_us;
  devtools.push_frame_stats(stats);
}

}  // namespace qelt2::app::handler
