/*
 * Shows, hides and closes the main window, on user events and on the window's close request.
 * Outside a Wayland session hiding only unmaps the window; inside one it takes down the window
 * together with its tree, renderer and GPU objects, and a later show is just recorded as pending
 * while no window exists. A close request either hides to the tray or runs the exit sequence,
 * which stops the tray and the single-instance guard before it ends the loop.
 */
#include "qelt2/app/handler/app_handler.h"

#include <SDL.h>

#include <type_traits>
#include <utility>

#include "qelt2/app/current_window.h"
#include "qelt2/app/runtime_message.h"
#include "qelt2/app/video_driver.h"
#include "qelt2/async_runtime/ui_waker.h"
#include "qelt2/core/log.h"
#include "qelt2/signal/change_listener.h"

namespace qelt2::app::handler {

void AppHandler::user_event(EventLoop& loop, const QeltUserEvent& event) {
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, user_event::ShowWindow> || std::is_same_v<E, user_event::Activate>) {
          show_window();
        } else if constexpr (std::is_same_v<E, user_event::HideWindow>) {
          hide_window();
        } else if constexpr (std::is_same_v<E, user_event::ToggleWindow>) {
          if (visible) {
            hide_window();
          } else {
            show_window();
          }
        } else if constexpr (std::is_same_v<E, user_event::Exit>) {
          exit_sequence(loop);
        } else {
          // Takes every event type not named above and reads its id, so a new event type without
          // an id fails to compile here, and one with an id is merely logged.
          log::logger("qelt2::app::event_handling").debug("[qelt2] tray menu item: {}", e.id);
        }
      },
      event);
}

void AppHandler::show_window() {
  if (!window) {
    show_pending = true;
    return;
  }
  SDL_ShowWindow(window.get());
  // Window managers forget the maximized state of a window that was unmapped, while the window
  // library still counts it as maximized and would ignore a plain maximize.
  if (std::exchange(maximized_when_hidden, false)) {
    SDL_RestoreWindow(window.get());
    SDL_MaximizeWindow(window.get());
  }
  SDL_RaiseWindow(window.get());
  visible = true;
  request_redraw();
}

void AppHandler::hide_window() {
  if (!is_wayland_session(process_environment())) {
    // Read before the window is hidden, and only while it counts as visible, so a second hide does
    // not overwrite what the first one noted.
    if (window && visible) maximized_when_hidden = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MAXIMIZED) != 0;
    if (window) SDL_HideWindow(window.get());
    visible = false;
    return;
  }
  // Replaced rather than reset, so `tree` still points to a tree while there is no window.
  tree = std::make_unique<widget::tree::WidgetTree>();
  root.reset();
  active = false;
  CURRENT_WINDOW().reset();
  signal::clear_change_listeners();
  async_runtime::clear_ui_waker();
  windows.close_for_reopening();
  // Renderer, GPU context and window go in the reverse order of their making, since each was built
  // on the next.
  renderer.reset();
  gpu.reset();
  window.reset();
  main_window_id.reset();
  focus_order = {};
  a11y = qelt2::a11y::A11yTree();
  visible = false;
}

void AppHandler::close_requested(EventLoop& loop) {
  if (tray && config.tray && !config.tray->exit_on_close) {
    if (tray->icon_shown()) return hide_window();
    // Hidden with no icon to bring it back, the program would run on out of reach.
    print_runtime_message("no tray icon is shown: closing the window ends the program");
  }
  exit_sequence(loop);
}

void AppHandler::exit_sequence(EventLoop& loop) {
  // The exchange empties the member before the stop call, so a second run of the sequence finds
  // nothing left to stop.
  if (std::optional<tray::TrayHandle> handle = std::exchange(tray, std::nullopt)) tray::stop_tray(*handle);
  if (std::optional<SingleInstanceGuard> guard = std::exchange(single_instance, std::nullopt)) {
    stop_single_instance(*guard);
  }
  loop.exit();
}

}  // namespace qelt2::app::handler
