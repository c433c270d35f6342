/*
 * Sorts SDL events and passes those of the main window to the handler for their kind. Raw
 * window-system events are dealt with first and go no further; the secondary windows then get
 * their pick, and events with another window's id are dropped. Size, scale and full-screen changes
 * are all checked together, whichever of the two window events reports them.
 */
#include "qelt2/app/handler/app_handler.h"

#include <SDL.h>

#include "qelt2/app/current_window.h"
#include "qelt2/app/handler/os_window.h"
#include "qelt2/app/handler/sdl_input.h"

namespace qelt2::app::handler {

void AppHandler::window_event(const SDL_Event& event, EventLoop& loop) {
  if (event.type == SDL_SYSWMEVENT) {
    // Acts only if the framebuffer differs from the size last recorded, so a geometry event that
    // repeats a known size causes no second resize.
    if (window && is_geometry_change(event, window.get()) && drawable_size() != config.inner_size) resized(drawable_size());
    return;
  }
  windows.snap_moved_window(event, main_window());
  if (windows.route_event(event, main_window(), gpu.get())) return;
  if (main_window_id && event_window_id(event) != *main_window_id) return;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          // The window system may leave full screen on its own.
          sync_fullscreen_state();
          // The new scale is taken over before the resize, so that resized() runs with it.
          if (const double scale = window_scale(); scale != scale_factor) scale_factor_changed(scale);
          resized(drawable_size());
          break;
        case SDL_WINDOWEVENT_CLOSE:
          close_requested(loop);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // The window's pixels may be gone, so the surface hears of it before the next frame is
          // requested. `gpu` is empty while no window is built.
          if (gpu) gpu->gl.screen_lost();
          request_redraw();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          pointer_left();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      key_down(event, loop);
      break;
    case SDL_KEYUP:
      key_up(event);
      break;
    case SDL_TEXTINPUT:
      text_committed(event);
      break;
    case SDL_TEXTEDITING:
      text_editing(event);
      break;
    case SDL_MOUSEMOTION:
      pointer_moved(Point{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      break;
    case SDL_MOUSEWHEEL:
      wheel(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
      button_pressed(event, loop);
      break;
    case SDL_MOUSEBUTTONUP:
      button_released(event, loop);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      touch(event);
      break;
    default:
      break;
  }
}

double AppHandler::window_scale() const { return drawable_scale(window.get(), scale_factor); }

void AppHandler::set_window_position(std::uint32_t window_id, std::int32_t x, std::int32_t y) {
  // An empty main_window_id equals no id, so without a main window the request goes to the
  // secondary windows.
  if (window && main_window_id == window_id) {
    SDL_SetWindowPosition(window.get(), x, y);
  } else {
    windows.set_position(window_id, x, y);
  }
}

}  // namespace qelt2::app::handler
