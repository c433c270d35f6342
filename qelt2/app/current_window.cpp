#include "qelt2/app/current_window.h"

#include <SDL.h>

#include <utility>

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

// Whether the window was maximized when it went into full screen: the window library brings it
// back at its last windowed size, so leaving maximizes it again.
bool& maximized_before_fullscreen() {
  thread_local bool maximized = false;
  return maximized;
}

}  // namespace

signal::Signal<bool> fullscreen_state() {
  thread_local const signal::Signal<bool> state(false);
  return state;
}

void set_fullscreen(bool on) {
  const std::optional<CurrentWindow>& current = CURRENT_WINDOW();
  if (!current) return fullscreen_state().set(on);
  const bool was_fullscreen = window_is_fullscreen(*current);
  if (on && !was_fullscreen) maximized_before_fullscreen() = (SDL_GetWindowFlags(current->window) & SDL_WINDOW_MAXIMIZED) != 0;
  SDL_SetWindowFullscreen(current->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on && was_fullscreen && !window_is_fullscreen(*current) && std::exchange(maximized_before_fullscreen(), false)) {
    SDL_MaximizeWindow(current->window);
  }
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
