#include "qelt2/app/handler/app_handler.h"

#include <utility>

#include "qelt2/app/handler/live_nodes.h"
#include "qelt2/app/handler/window_layout.h"
#include "qelt2/core/saturating.h"
#include "qelt2/signal/effect.h"
#include "qelt2/window/window_metrics.h"

namespace qelt2::app::handler {

widget::tree::layout::Size AppHandler::logical_size() const {
  return window::tree_logical_size(config.inner_size, scale_factor);
}

void AppHandler::layout_tree() {
  if (root) lay_out_window(*tree, *root, logical_size());
}

void AppHandler::refresh_accessibility() {
  if (!root) return;
  a11y.rebuild(*tree, *root);
  focus_order.refresh(*tree, *root);
  a11y_dirty = false;
}

void AppHandler::resized(PixelSize physical) {
  if (physical.width == 0 || physical.height == 0) return;
  config.inner_size = physical;
  if (gpu) {
    gpu->gl.configure(physical);
    gpu->surface.resize({physical.width, physical.height});
    if (renderer) {
      const widget::tree::layout::Size logical = logical_size();
      renderer->resize(gpu->device, physical.width, physical.height, saturating_cast<std::uint32_t>(logical.width),
                       saturating_cast<std::uint32_t>(logical.height));
    }
  }
  if (root) {
    layout_tree();
    a11y_dirty = true;
  }
  request_redraw();
}

void AppHandler::scale_factor_changed(double scale) {
  scale_factor = scale;
  // The window event that reports the new factor also resizes the renderer.
  if (renderer) renderer->font_atlas()->lock()->set_scale_factor(window::text_scale_factor(scale));
  for_each_live_node(*tree, [](widget::tree::Node& node) { node.element->mark_dirty(widget::DIRTY_LAYOUT); });
  request_redraw();
}

void AppHandler::redraw() {
  // A hidden window draws nothing, so an unmapped X11 window does not keep frames coming.
  if (!active || !visible || config.inner_size.width == 0 || config.inner_size.height == 0) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point update_start = Clock::now();
  // What asks for a frame while this one is made counts for the next.
  const bool animation_only = frame_reason->start_frame();
  constexpr int MAX_REBUILD_ROUNDS = 8;
  bool rebuilt = false;
  for (int round = 0; root && round < MAX_REBUILD_ROUNDS; ++round) {
    if (!tree->apply_signal_changes()) break;
    apply_styles();
    rebuilt = true;
  }
  if (rebuilt) a11y_dirty = true;
  signal::run_pending_effects();
  const Clock::time_point layout_start = Clock::now();
  if (root) {
    layout_tree();
    // An effect or the layout changed signals: rebuild once more and lay out again.
    if (tree->apply_signal_changes()) {
      apply_styles();
      layout_tree();
      a11y_dirty = true;
      rebuilt = true;
    }
  }
  const Clock::time_point layout_end = Clock::now();
  if (a11y_dirty) refresh_accessibility();
  if (gpu && renderer && root) {
    paint_and_render({.rebuild = layout_start - update_start,
                      .layout = layout_end - layout_start,
                      .animation_only = animation_only},
                     rebuilt);
  }
  if (std::exchange(tray_pending, false)) tray_due = true;
}

void AppHandler::paint_and_render(perf::FrameTimes times, bool rebuilt) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point paint_start = Clock::now();
  const widget::tree::layout::Size logical = logical_size();
  // In a frame that only running animations asked for, what does not animate paints as it did.
  std::swap(display_list, last_display_list);
  display_list.clear();
  display_list.set_viewport(logical.width, logical.height);
  tree->build_display_list(*root, display_list, {0, 0, logical.width, logical.height},
                           times.animation_only && !rebuilt ? &last_display_list : nullptr);
  tree->paint_drag_preview(display_list);
  if (perf_overlay) devtools::paint_perf_overlay(*perf_overlay, display_list);
  if (devtools.open) {
    devtools.expand_if_empty(*tree);
    devtools.paint(display_list, *tree, style_engine.sheet());
  }
  // Tiles written into the atlas show what arrived, though the map's tick asked for the frame.
  if (renderer->tile_atlas() && renderer->tile_atlas()->lock()->dirty()) times.animation_only = false;
  const Clock::time_point render_start = Clock::now();
  const Color& clear = config.clear_color;
  gpu->gl.make_current();
  const gpu::renderer::FrameCounts counts =
      renderer->render(gpu->device, gpu->surface, display_list, {clear.r, clear.g, clear.b, clear.a});
  times.display_list = render_start - paint_start;
  times.render = Clock::now() - render_start;
  record_frame_figures(times, counts);
}

}  // namespace qelt2::app::handler
