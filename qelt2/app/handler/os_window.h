#pragma once

#include "qelt2/app/builder.h"
#include "qelt2/window/window_config.h"

struct SDL_Window;
union SDL_Event;

namespace qelt2::app::handler {

// Opens a window with the GL attributes every window of the shared context needs; the program
// stops with "Failed to create window" when the window library refuses.
SDL_Window* create_os_window(const window::WindowConfig& config);

// The window's framebuffer size in pixels.
PixelSize drawable_size(SDL_Window* window);

// Whether a raw window-system event says that `window` took a new geometry. The window library
// may record a full-screen size before the window manager carries it out, and then sends no
// event of its own when the window does take it.
bool is_geometry_change(const SDL_Event& event, SDL_Window* window);

// Drawable pixels per window unit: how the window library reports a scale factor; `fallback`
// while the window has no size.
double drawable_scale(SDL_Window* window, double fallback);

}  // namespace qelt2::app::handler
