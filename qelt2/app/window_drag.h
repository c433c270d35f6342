#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace qelt2::app {

// Lets the window manager move the window with the pointer, as a title bar drag would; the
// error text when the display server offers no way to start it.
std::optional<std::string> start_window_drag(SDL_Window* window);

}  // namespace qelt2::app
