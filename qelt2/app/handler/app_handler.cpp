/*
 * Builds and tears down the handler, and routes each loop event by its type to the method that
 * does the work. Redraws are split by window id between the main window and the secondary set.
 * Both ways of asking for a main-window frame end in request_animation_frame, which drops the
 * request while there is no shown window.
 */
#include "qelt2/app/handler/app_handler.h"

#include <SDL.h>

#include <type_traits>

#include "qelt2/app/current_window.h"
#include "qelt2/app/event_loop.h"
#include "qelt2/core/log.h"

namespace qelt2::app::handler {

// Members are initialised in the order the class declares them, so config is already filled when
// windows takes the secondary windows out of it and leaves an empty list behind.
AppHandler::AppHandler(AppConfig config_in, std::shared_ptr<RootView> root_view_in, zss::StyleEngine engine, bool dark_in)
    : config(std::move(config_in)),
      root_view(std::move(root_view_in)),
      style_engine(std::move(engine)),
      dark(dark_in),
      windows(std::exchange(config.secondary_windows, {}), config.snap_distance),
      tree(std::make_unique<widget::tree::WidgetTree>()) {
  devtools.open = config.devtools;
  fullscreen_state().set(config.fullscreen);
  if (config.perf_overlay) perf_overlay.emplace();
  // Only the program cache can tell a first start, when the driver's shader cache is as empty.
  if (config.program_cache_dir) shader_warm_up.emplace(config.transparent);
  // std::async copies both arguments, so the worker thread does not read config while the UI
  // thread goes on using it.
  font_atlas_ready = std::async(std::launch::async, make_font_atlas, config.font_family, config.app_font);
  // Without a clipboard the handler still starts: the pointer stays null and a warning is logged.
  if (auto opened = SystemClipboard::open()) {
    clipboard = std::move(*opened);
  } else {
    log::logger("qelt2::app::handler").warn("Failed to initialize clipboard: {}", opened.error());
  }
}

void AppHandler::attach(EventLoopProxy loop_proxy, std::optional<SingleInstanceGuard> guard) {
  proxy = std::move(loop_proxy);
  single_instance = std::move(guard);
}

AppHandler::~AppHandler() {
  // The tree's elements and the GL context go before the window they belong to.
  tree.reset();
  windows.clear();
  // The context may have been current on a secondary window just destroyed.
  if (gpu) gpu->gl.make_current();
  // The renderer goes while the context is current and its GpuContext still exists.
  renderer.reset();
  gpu.reset();
  CURRENT_WINDOW().reset();
}

void AppHandler::dispatch_event(const LoopEvent& event, EventLoop& loop) {
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, loop_event::Window>) {
          window_event(*e.event, loop);
        } else if constexpr (std::is_same_v<E, loop_event::RedrawRequested>) {
          // An unset main_window_id equals no id, so before the main window exists every redraw
          // goes to the secondary windows.
          if (main_window_id == e.window_id) {
            redraw();
          } else {
            windows.redraw(e.window_id, gpu.get(), config.clear_color);
          }
        } else if constexpr (std::is_same_v<E, loop_event::User>) {
          user_event(loop, e.event);
        } else if constexpr (std::is_same_v<E, loop_event::Resumed>) {
          // A repeated resume keeps the existing window and only asks for a frame.
          if (!window) create_window(loop);
          request_redraw();
        } else if constexpr (std::is_same_v<E, loop_event::AboutToWait>) {
          about_to_wait(loop);
        }
      },
      event);
}

void AppHandler::request_redraw() {
  // The change is noted even when no frame can be requested, for example while the window is
  // hidden.
  frame_reason->note_change();
  request_animation_frame();
}

void AppHandler::request_animation_frame() const {
  if (window && visible && main_window_id) app::request_redraw(*main_window_id);
}

}  // namespace qelt2::app::handler
