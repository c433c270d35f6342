/*
 * Draws a fixed box of frame timings and counts in the top right corner of the viewport. Timings
 * are worked out anew from the sample ring at each paint, while the counts are printed as the
 * overlay holds them. Samples are in seconds and the printed times in milliseconds.
 */
#include "qelt2/devtools/perf_overlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "qelt2/core/number_format.h"
#include "qelt2/devtools/draw.h"

namespace qelt2::devtools {
namespace {

struct SampleFigures {
  float fps = 0;
  float average_fps = 0;
  float frame_ms = 0;
  float average_ms = 0;
  float min_ms = std::numeric_limits<float>::infinity();
  float max_ms = 0;
};

// Averages the newest count samples, or fewer if the ring is shorter, and inverts the mean.
// Intervals of 0.02 and 0.03 s have a mean of 0.025, so the rate is 40. No samples or a zero mean
// give 0 and avoid a division by zero.
float rate_over(const Ring<float>& samples, std::size_t count) {
  const std::size_t m = std::min(samples.size(), count);
  if (m == 0) return 0;
  float sum = 0;
  for (std::size_t i = samples.size() - m; i < samples.size(); ++i) sum += samples[i];
  const float mean = sum / static_cast<float>(m);
  return mean > 0 ? 1 / mean : 0;
}

SampleFigures figures_of(const Ring<float>& samples) {
  SampleFigures f;
  f.fps = rate_over(samples, 30);
  f.average_fps = rate_over(samples, samples.size());
  // Must come before newest() and the division by the sample count. The early result keeps its
  // zeros and an infinite minimum.
  if (samples.empty()) return f;
  float sum = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sum += samples[i];
    f.min_ms = std::min(f.min_ms, samples[i] * 1000);
    f.max_ms = std::max(f.max_ms, samples[i] * 1000);
  }
  f.frame_ms = samples.newest() * 1000;
  f.average_ms = sum / static_cast<float>(samples.size()) * 1000;
  return f;
}

Color fps_color(float fps) {
  if (fps >= 50) return {0, 1, 0, 1};
  if (fps < 30) return {1, 0.3f, 0.3f, 1};
  return {1, 1, 0, 1};
}

// `{:.2}` of a figure; the minimum before any sample reads "inf".
std::string two_places(float value) { return std::isinf(value) ? std::string("inf") : fixed_f64(value, 2); }

}  // namespace

void paint_perf_overlay(const PerfOverlay& overlay, render::display_list::DisplayList& list) {
  const float width = list.viewport_width();
  if (width <= 0 || list.viewport_height() <= 0) return;
  list.push_layer_local();
  fill(list, {width - 250, 10, 240, 160}, {0, 0, 0, 0.75f}, 6);
  const SampleFigures f = figures_of(overlay.samples);
  // The nine lines are 16 pixels apart from y 18, so they end at 162, inside the box that ends at
  // 170. Another line would need a taller box.
  const std::string lines[] = {
      "FPS: " + fixed_f64(f.fps, 0),
      "Avg FPS: " + fixed_f64(f.average_fps, 0),
      "Frame: " + two_places(f.frame_ms) + " ms",
      "Avg: " + two_places(f.average_ms) + " ms",
      "Min/Max: " + two_places(f.min_ms) + "/" + two_places(f.max_ms) + " ms",
      fmt::format("Draw calls: {}", overlay.draw_calls),
      fmt::format("Verts: {}  Elems: {}", overlay.vertices, overlay.elements),
      fmt::format("Glyphs: {}  Atlas: {} KB", overlay.glyphs, overlay.atlas_kb),
      fmt::format("DL Commands: {}", overlay.dl_commands),
  };
  float y = 18;
  for (const std::string& line : lines) {
    // The rate's line is recognised by its address, so the loop variable has to stay a reference.
    text(list, line, {width - 242, y, 224, 16}, &line == &lines[0] ? fps_color(f.fps) : Color{0.85f, 0.85f, 0.85f, 1},
         12);
    y += 16;
  }
  list.pop_layer();
}

}  // namespace qelt2::devtools
