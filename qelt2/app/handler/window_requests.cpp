/*
 * Carries out what the widget tree asked of its window: the cursor shape and the window actions.
 * The actions are drained from the tree's input state, so each is applied once, except that
 * minimize, maximize and fullscreen are put back while there is no window. Changes of visibility
 * follow them, and closing comes last.
 */
#include "qelt2/app/handler/app_handler.h"

#include <SDL.h>

#include <utility>

#include "qelt2/app/current_window.h"
#include "qelt2/app/handler/sdl_input.h"
#include "qelt2/app/runtime_message.h"
#include "qelt2/app/window_drag.h"

namespace qelt2::app::handler {
void AppHandler::apply_cursor_request() {
  const CursorIcon wanted = tree->input().cursor.value_or(CursorIcon::Default);
  // `cursor_icon` holds the last wanted shape, so an unchanged one costs no call.
  if (wanted == cursor_icon) return;
  cursor_icon = wanted;
  if (window) set_cursor_shape(wanted);
}

void AppHandler::apply_window_requests(EventLoop& loop) {
  // Taken out first: hiding under Wayland replaces the tree.
  const widget::WindowRequests requests = std::exchange(tree->input().window_requests, {});
  if (requests.drag_window && window) {
    if (std::optional<std::string> error = start_window_drag(window.get())) {
      print_runtime_message("drag_window failed: " + *error);
    }
  }
  if (window) {
    if (requests.minimize) SDL_MinimizeWindow(window.get());
    if (requests.toggle_maximize) {
      if (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MAXIMIZED) {
        SDL_RestoreWindow(window.get());
      } else {
        SDL_MaximizeWindow(window.get());
      }
    }
    if (requests.toggle_fullscreen) toggle_fullscreen();
  } else {
    // They wait for a window.
    tree->input().window_requests.minimize = requests.minimize;
    // Written through `tree` again, since the exchange above has reset the request it came from.
    tree->input().window_requests.toggle_maximize = requests.toggle_maximize;
    tree->input().window_requests.toggle_fullscreen = requests.toggle_fullscreen;
  }
  if (requests.hide_window) hide_window();
  if (requests.show_window) show_window();
  // `visible` is read only after the plain hide and show requests have had their turn.
  if (requests.toggle_window_visibility) {
    if (visible) {
      hide_window();
    } else {
      show_window();
    }
  }
  if (requests.close) close_requested(loop);
}

}  // namespace qelt2::app::handler
