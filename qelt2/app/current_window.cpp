#include "qelt2/app/current_window.h"

#include <SDL.h>

#include "qelt2/app/event_loop.h"

namespace qelt2::app {

std::optional<CurrentWindow>& CURRENT_WINDOW() {
  thread_local std::optional<CurrentWindow> slot;
  return slot;
}

void toggle_fullscreen() {
  const std::optional<CurrentWindow>& current = CURRENT_WINDOW();
  if (!current) return;
  const bool full = (SDL_GetWindowFlags(current->window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(current->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  request_redraw(current->id);
}

void request_main_redraw() {
  if (const std::optional<CurrentWindow>& current = CURRENT_WINDOW()) request_redraw(current->id);
}

}  // namespace qelt2::app
