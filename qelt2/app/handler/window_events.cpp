#include "qelt2/app/handler/app_handler.h"

#include <SDL.h>

#include "qelt2/app/current_window.h"

namespace qelt2::app::handler {
namespace {

// The window an event belongs to; 0 when the library names none.
std::uint32_t event_window_id(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return event.tfinger.windowID;
    default: return 0;
  }
}

}  // namespace

void AppHandler::window_event(const SDL_Event& event, EventLoop& loop) {
  if (main_window_id && event_window_id(event) != *main_window_id) return;
  switch (event.type) {
    case SDL_WINDOWEVENT:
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

double AppHandler::window_scale() const {
  int width = 0;
  SDL_GetWindowSize(window.get(), &width, nullptr);
  const PixelSize drawable = drawable_size();
  return width > 0 && drawable.width > 0 ? static_cast<double>(drawable.width) / width : scale_factor;
}

void AppHandler::set_window_position(std::uint32_t window_id, std::int32_t x, std::int32_t y) {
  if (window && main_window_id == window_id) SDL_SetWindowPosition(window.get(), x, y);
}

}  // namespace qelt2::app::handler
