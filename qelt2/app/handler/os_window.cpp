#include "qelt2/app/handler/os_window.h"

#include <SDL.h>

#include <algorithm>

#include "qelt2/app/handler/window_handle.h"

namespace qelt2::app::handler {

void WindowCloser::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

PixelSize drawable_size(SDL_Window* window) {
  int width = 0;
  int height = 0;
  if (window) SDL_GL_GetDrawableSize(window, &width, &height);
  return {static_cast<std::uint32_t>(std::max(width, 0)), static_cast<std::uint32_t>(std::max(height, 0))};
}

double drawable_scale(SDL_Window* window, double fallback) {
  int width = 0;
  SDL_GetWindowSize(window, &width, nullptr);
  const PixelSize drawable = drawable_size(window);
  return width > 0 && drawable.width > 0 ? static_cast<double>(drawable.width) / width : fallback;
}

}  // namespace qelt2::app::handler
