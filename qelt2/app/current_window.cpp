#include "qelt2/app/current_window.h"

#include <SDL.h>

#include "qelt2/app/event_loop.h"

namespace qelt2::app {

std::optional<CurrentWindow>& CURRENT_WINDOW() {
  thread_local std::optional<CurrentWindow> slot;
  return slot;
}

namespace {

bool window_is_fullscreen(const CurrentWindow& current) {
  return (SDL_GetWindowFlags(current.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace

signal::Signal<bool> fullscreen_state() {
  thread_local const signal::Signal<bool> state(false);
  return state;
}

void set_fullscreen(bool on) {
  const std::optional<CurrentWindow>& current = CURRENT_WINDOW();
  if (!current) return fullscreen_state().set(on);
  SDL_SetWindowFullscreen(current->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // A refused change leaves the window, and so the record, as they were.
  fullscreen_state().set(window_is_fullscreen(*current));
  request_redraw(current->id);
}

void toggle_fullscreen() {
  const std::optional<CurrentWindow>& current = CURRENT_WINDOW();
  set_fullscreen(!(current ? window_is_fullscreen(*current) : fullscreen_state().get_untracked()));
}

void sync_fullscreen_state() {
  if (const std::optional<CurrentWindow>& current = CURRENT_WINDOW()) fullscreen_state().set(window_is_fullscreen(*current));
}

void request_main_redraw() {
  if (const std::optional<CurrentWindow>& current = CURRENT_WINDOW()) request_redraw(current->id);
}

}  // namespace qelt2::app
