/*
 * Ties an SDL window's lifetime to a unique_ptr, with WindowCloser as its deleter.
 */
#pragma once

#include <memory>

struct SDL_Window;

namespace qelt2::app::handler {

struct WindowCloser {
  void operator()(SDL_Window* window) const;
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowCloser>;

}  // namespace qelt2::app::handler
