#pragma once

#include <cstdint>
#include <optional>

#include "qelt2/signal/signal.h"

struct SDL_Window;

namespace qelt2::app {

// The UI thread's main window, while one exists.
struct CurrentWindow {
  SDL_Window* window = nullptr;
  std::uint32_t id = 0;
};

std::optional<CurrentWindow>& CURRENT_WINDOW();

// Whether the main window is in full screen: the one state that F11, the window requests and
// the application's own controls change and read. It follows the window; while there is none
// it is what the next window opens with. UI thread only.
signal::Signal<bool> fullscreen_state();

// Puts the main window into borderless full screen or back, and records what the window took.
void set_fullscreen(bool on);
// Flips the main window between windowed and borderless full screen.
void toggle_fullscreen();
// Takes the window's own state into the record, after the window system changed it.
void sync_fullscreen_state();

// Asks for a redraw of the main window; nothing without one.
void request_main_redraw();

}  // namespace qelt2::app
