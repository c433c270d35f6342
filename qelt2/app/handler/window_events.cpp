#include "qelt2/app/handler/app_handler.h"

#include <SDL.h>

#include "qelt2/app/current_window.h"
#include "qelt2/app/handler/os_window.h"

namespace qelt2::app::handler {

void AppHandler::window_event(const SDL_Event& event, EventLoop& loop) {
  snap_moved_window(event);
  if (secondary_window_event(event)) return;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.windowID != main_window_id) return;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          if (const double scale = window_scale(); scale != scale_factor) scale_factor_changed(scale);
          resized(drawable_size());
          break;
        case SDL_WINDOWEVENT_CLOSE:
          close_requested(loop);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          request_redraw();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      key_down(event, loop);
      break;
    default:
      break;
  }
}

double AppHandler::window_scale() const { return drawable_scale(window.get(), scale_factor); }

void AppHandler::set_window_position(std::uint32_t window_id, std::int32_t x, std::int32_t y) {
  if (window && main_window_id == window_id) {
    SDL_SetWindowPosition(window.get(), x, y);
  } else if (const auto found = secondary_windows.find(window_id); found != secondary_windows.end()) {
    SDL_SetWindowPosition(found->second->window(), x, y);
  }
}

void AppHandler::key_down(const SDL_Event& event, EventLoop& loop) {
  switch (event.key.keysym.scancode) {
    case SDL_SCANCODE_AC_BACK:
      // No widget can take the back key before dispatch exists, so it always ends the loop.
      loop.exit();
      break;
    case SDL_SCANCODE_F11:
      if (window) toggle_fullscreen();
      break;
    default:
      break;
  }
}

}  // namespace qelt2::app::handler
