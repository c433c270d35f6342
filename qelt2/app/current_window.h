#pragma once

#include <cstdint>
#include <optional>

struct SDL_Window;

namespace qelt2::app {

// The UI thread's main window, while one exists.
struct CurrentWindow {
  SDL_Window* window = nullptr;
  std::uint32_t id = 0;
};

std::optional<CurrentWindow>& CURRENT_WINDOW();

// Flips the main window between windowed and borderless full screen; nothing without a window.
void toggle_fullscreen();

// Asks for a redraw of the main window; nothing without one.
void request_main_redraw();

}  // namespace qelt2::app
