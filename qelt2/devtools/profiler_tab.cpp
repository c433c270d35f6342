/*
 * Paints the profiler tab from the ring of frame statistics: the newest frame's figures, a stacked
 * bar timeline with its legend, averages, and memory counts. Sections are laid out downwards from
 * the content's top with a running y that the row helper advances. Phase times arrive in
 * microseconds and are shown in milliseconds. The timeline bars, the legend and the current phase
 * rows share one colour per phase, which ties them together.
 */
#include "qelt2/devtools/profiler_tab.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "qelt2/core/number_format.h"
#include "qelt2/devtools/colors.h"
#include "qelt2/devtools/draw.h"
#include "qelt2/devtools/element_rows.h"
#include "qelt2/devtools/panel.h"

namespace qelt2::devtools {
namespace {

using render::display_list::DisplayList;

constexpr Color LAYOUT_COLOR{0.337f, 0.612f, 0.839f, 0.8f};
constexpr Color DL_COLOR{0.71f, 0.808f, 0.659f, 0.8f};
constexpr Color RENDER_COLOR{0.808f, 0.596f, 0.4f, 0.8f};
constexpr Color FPS_LINE{0.298f, 0.686f, 0.314f, 0.5f};
constexpr float GRAPH_HEIGHT = 120;
// At this scale the 120 pixel graph holds 20 ms.
constexpr float PX_PER_MS = 6;

Color fps_color(float fps) {
  if (fps >= 50) return {0.298f, 0.686f, 0.314f, 1};
  if (fps < 30) return {0.898f, 0.224f, 0.208f, 1};
  return {1, 0.757f, 0.027f, 1};
}

std::string millis(std::uint64_t us) { return fixed_f64(static_cast<float>(us) / 1000.0f, 2) + " ms"; }

// For values already in milliseconds, such as the averages; the integer overload divides by 1000
// first.
std::string millis(float ms) { return fixed_f64(ms, 2) + " ms"; }

// Borrows the list and the rectangle by reference, so it must not outlive the paint call that
// creates it.
struct Pane {
  DisplayList& list;
  const Rect& c;

  void row(float y, std::string_view label, const std::string& value, const Color& color) {
    text(list, label, {c.x + 4, y + 2, 90, 14}, colors::LABEL_GREY, 12);
    text(list, value, {c.x + 94, y + 2, c.width - 98, 14}, color, 12);
  }

  // Stacks the phases upwards from bottom. Phases of 2000, 3000 and 4000 us become 12, 18 and 24
  // pixels, a bar of 54.
  void bar(const FrameStats& frame, float x, float width, float bottom) {
    const std::array<std::pair<std::uint64_t, Color>, 3> phases{
        {{frame.layout_us, LAYOUT_COLOR}, {frame.display_list_us, DL_COLOR}, {frame.render_us, RENDER_COLOR}}};
    float used = 0;
    for (const auto& [us, color] : phases) {
      // Each phase is limited to the height still left, so a slow frame fills the graph without
      // running over its top.
      const float h = std::min(static_cast<float>(us) / 1000.0f * PX_PER_MS, GRAPH_HEIGHT - used);
      // Slivers of up to half a pixel are dropped and don't raise the phases above them: 50 us
      // would be 0.3 pixels.
      if (h <= 0.5f) continue;
      used += h;
      fill(list, {x, bottom - used, width, h}, color);
    }
  }

  void timeline(float g, const Ring<FrameStats>& frames) {
    fill(list, {c.x + 4, g, c.width - 8, GRAPH_HEIGHT}, {0.08f, 0.08f, 0.08f, 1}, 2);
    if (frames.empty()) return;
    // A 60 FPS frame lasts 16.67 ms, about 100.02 pixels, so its mark lies 19.98 below the graph's
    // top. It must move if the height or the scale changes.
    fill(list, {c.x + 4, g + 19.98f, c.width - 8, 1}, FPS_LINE);
    text(list, "60fps", {c.x + 6, g + 7.98f, 60, 10}, FPS_LINE, 10);
    const std::size_t shown = std::min(frames.size(), DevTools::FRAME_CAPACITY);
    const std::size_t first = frames.size() - shown;
    const float slot = (c.width - 8) / static_cast<float>(DevTools::FRAME_CAPACITY);
    for (std::size_t i = 0; i < shown; ++i) {
      // Bars are aligned to the right: the newest frame takes the last slot, and unused slots stay
      // empty on the left. Since shown is at most the capacity, the unsigned subtraction can't
      // wrap.
      const float x = c.x + 4 + static_cast<float>(DevTools::FRAME_CAPACITY - shown + i) * slot;
      bar(frames[first + i], x, slot - 1, g + GRAPH_HEIGHT);
    }
  }

  void legend(float y) {
    const std::array<std::pair<std::string_view, Color>, 3> entries{
        {{"Layout", LAYOUT_COLOR}, {"DisplayList", DL_COLOR}, {"Render", RENDER_COLOR}}};
    for (const auto& [name, color] : entries) {
      fill(list, {c.x + 8, y + 4, 10, 10}, color, 2);
      text(list, name, {c.x + 24, y + 2, c.width - 28, 14}, colors::TEXT_LIGHT, 12);
      y += ROW_HEIGHT;
    }
  }
};

// The member pointer picks which time to average. The ring must not be empty, because the sum is
// divided by its size.
float average_ms(const Ring<FrameStats>& frames, std::uint64_t FrameStats::*field) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) sum += frames[i].*field;
  return static_cast<float>(sum) / static_cast<float>(frames.size()) / 1000.0f;
}

}  // namespace

// Inverts the mean frame time over the newest count frames, not the mean of their rates: 30.05 and
// 9 ms average 19.525 ms, about 51.2 FPS. It gives 0 for no frames or a zero mean.
float frames_per_second(const Ring<FrameStats>& frames, std::size_t count) {
  const std::size_t m = std::min(frames.size(), count);
  if (m == 0) return 0;
  float sum = 0;
  for (std::size_t i = frames.size() - m; i < frames.size(); ++i) sum += static_cast<float>(frames[i].total_us) / 1000.0f;
  const float mean = sum / static_cast<float>(m);
  return mean > 0 ? 1000.0f / mean : 0;
}

void paint_perf_hud(DisplayList& list, const Rect& c, const Ring<FrameStats>& frames) {
  list.push_clip(c);
  Pane pane{list, c};
  // With no frames yet the rows show zeros, and newest() is not called on an empty ring.
  const FrameStats current = frames.empty() ? FrameStats{} : frames.newest();
  const float recent = frames_per_second(frames, 30);
  const float average = frames_per_second(frames, frames.size());
  paint_section_header(list, c, c.y, "Current Frame");
  float y = c.y + ROW_HEIGHT;
  const auto next_row = [&](std::string_view label, const std::string& value, const Color& color) {
    pane.row(y, label, value, color);
    y += ROW_HEIGHT;
  };
  next_row("FPS", fixed_f64(recent, 0), fps_color(recent));
  next_row("Avg FPS", fixed_f64(average, 0), fps_color(average));
  next_row("Layout", millis(current.layout_us), LAYOUT_COLOR);
  next_row("DisplayList", millis(current.display_list_us), DL_COLOR);
  next_row("Render", millis(current.render_us), RENDER_COLOR);
  next_row("Total", millis(current.total_us), colors::TEXT_LIGHT);
  next_row("Elements", fmt::format("{}", current.elements), colors::TEXT_LIGHT);
  next_row("Draw calls", fmt::format("{}", current.draw_calls), colors::TEXT_LIGHT);
  next_row("Vertices", fmt::format("{}", current.vertices), colors::TEXT_LIGHT);

  // The header and nine rows take 10 * 18 = 180 pixels, plus a gap of 8. This is a fixed offset,
  // so adding a row above means changing it.
  const float y1 = c.y + 188;
  paint_section_header(list, c, y1, "Frame Timeline (last 240)");
  const float g = y1 + 22;
  pane.timeline(g, frames);
  const float y2 = g + 128;
  pane.legend(y2);
  // The three legend rows take 54 pixels, written as 36 plus one row, followed by a gap of 8.
  y = y2 + 36 + ROW_HEIGHT + 8;
  // With a single frame the averages would repeat the current figures. When the section is left
  // out, y stays put and the memory section moves up.
  if (frames.size() >= 2) {
    paint_section_header(list, c, y, "Averages");
    y += ROW_HEIGHT;
    next_row("Avg Layout", millis(average_ms(frames, &FrameStats::layout_us)), colors::TEXT_LIGHT);
    next_row("Avg DL", millis(average_ms(frames, &FrameStats::display_list_us)), colors::TEXT_LIGHT);
    next_row("Avg Render", millis(average_ms(frames, &FrameStats::render_us)), colors::TEXT_LIGHT);
    next_row("Avg Total", millis(average_ms(frames, &FrameStats::total_us)), colors::TEXT_LIGHT);
    y += 8;
  }
  paint_section_header(list, c, y, "Memory");
  y += ROW_HEIGHT;
  next_row("Glyphs", fmt::format("{}", current.glyphs), colors::TEXT_LIGHT);
  next_row("Atlas Mem", fmt::format("{} KB", current.atlas_kb), colors::TEXT_LIGHT);
  next_row("DL Commands", fmt::format("{}", current.dl_commands), colors::TEXT_LIGHT);
  list.pop_clip();
}

}  // namespace qelt2::devtools
