/*
 * Does the work of each loop turn before the loop waits, and turns theme changes into new styles.
 * Nothing is drawn here: about_to_wait runs queued tasks, applies theme changes, advances
 * animations and then only requests a frame if something needs one. Both theme steps replace the
 * style engine first and then call restyle_all, which reads it.
 */
#include "qelt2/app/handler/app_handler.h"

#include <SDL.h>

#include <algorithm>

#include "qelt2/app/handler/live_nodes.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/signal/effect.h"
#include "qelt2/signal/tracking.h"
#include "qelt2/zss/cascade.h"

namespace qelt2::app::handler {

void AppHandler::about_to_wait(EventLoop& loop) {
  if (show_pending && !window) {
    // Cleared before the attempt, so a creation that yields no window is not repeated on every
    // turn.
    show_pending = false;
    create_window(loop);
    visible = true;
    if (window) {
      SDL_RaiseWindow(window.get());
      request_redraw();
    }
  }
  // Tasks run before the theme is read, so a theme signal set by a task takes effect in the same
  // turn.
  async_runtime::drain_ui_tasks();
  // After the tasks that the first frame's turn brought: the tray's start blocks for a while.
  if (std::exchange(tray_due, false)) tray = tray::start_tray(*config.tray, proxy);
  const std::chrono::nanoseconds interval = sample_turn();
  apply_dark_mode();
  apply_theme_text();
  if (images_loading()) request_redraw();
  // Uses the time since the previous turn, so animation speed does not depend on how often the
  // loop turns. The frame is requested without noting a change.
  if (root && tree->tick_animations(interval)) request_animation_frame();
  // Checked after the tasks and theme steps, which may themselves have marked nodes dirty.
  if (signal::has_dirty_nodes() || signal::has_pending_effects()) request_redraw();
  // The overlay and the open tools show live figures, until nothing moves.
  if ((perf_overlay || devtools.open) && figures_moved) request_redraw();
}

bool AppHandler::images_loading() const {
  if (!renderer) return false;
  // The lock is held until the scan returns; one loading image is enough to keep frames coming.
  auto store = renderer->image_store()->lock();
  return std::any_of(store->entries().begin(), store->entries().end(),
                     [](const auto& entry) { return entry.second.state == gpu::ImageState::Loading; });
}

void AppHandler::apply_dark_mode() {
  if (!config.dark_mode) return;
  const bool value = config.dark_mode->get_untracked();
  if (value == dark) return;
  dark = value;
  style_engine = engine_for_dark_mode(config, dark);
  signal::mark_all_dirty();
  restyle_all();
}

void AppHandler::apply_theme_text() {
  if (!config.dynamic_theme) return;
  std::string text = config.dynamic_theme->get_untracked();
  if (text == theme_text) return;
  theme_text = std::move(text);
  style_engine = engine_for_theme(config, std::move(style_engine), theme_text);
  dark = dark_from_theme_text(theme_text);
  restyle_all();
}

void AppHandler::restyle_all() {
  for_each_live_node(*tree, [](widget::tree::Node& node) { node.style_dirty = true; });
  // Another theme changes most pixels: comparing it with the last frame would gain nothing.
  if (renderer) renderer->redraw_all();
  apply_styles();
  request_redraw();
}

void AppHandler::apply_styles() {
  // Without a root the nodes keep their dirty marks for a later pass.
  if (!root) return;
  // A pass that yields no background leaves the previous clear colour in place.
  if (std::optional<Color> background = zss::apply_styles(*tree, style_engine)) config.clear_color = *background;
}

}  // namespace qelt2::app::handler
