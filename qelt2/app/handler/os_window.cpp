#include "qelt2/app/handler/os_window.h"

#include <algorithm>
#include <optional>

#include "qelt2/app/handler/window_handle.h"

// After the project's headers: X11 defines macros such as None and Status.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace qelt2::app::handler {
namespace {

struct UnitSize {
  int width = 0;
  int height = 0;
};

struct X11Window {
  Display* display = nullptr;
  ::Window window = 0;
};

std::optional<X11Window> x11_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

// The window's size in window units as the window system has it. On X11 the server is asked:
// without a window manager a full screen is never carried out, yet the window library already
// records the screen's size.
UnitSize reported_size(SDL_Window* window) {
  UnitSize size;
  SDL_GetWindowSize(window, &size.width, &size.height);
  if (const std::optional<X11Window> x11 = x11_window(window)) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x11->display, x11->window, &attributes)) return {attributes.width, attributes.height};
  }
  return size;
}

std::uint32_t scaled(int drawable, int reported, int recorded) {
  if (recorded <= 0) return static_cast<std::uint32_t>(std::max(drawable, 0));
  return static_cast<std::uint32_t>(std::max(static_cast<long long>(drawable) * reported / recorded, 0LL));
}

}  // namespace

void WindowCloser::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

PixelSize drawable_size(SDL_Window* window) {
  if (!window) return {0, 0};
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  UnitSize recorded;
  SDL_GetWindowSize(window, &recorded.width, &recorded.height);
  const UnitSize reported = reported_size(window);
  return {scaled(width, reported.width, recorded.width), scaled(height, reported.height, recorded.height)};
}

bool is_geometry_change(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& raw = event.syswm.msg->msg.x11.event;
  if (raw.type != ConfigureNotify) return false;
  const std::optional<X11Window> x11 = x11_window(window);
  return x11 && raw.xconfigure.window == x11->window;
}

double drawable_scale(SDL_Window* window, double fallback) {
  const int width = reported_size(window).width;
  const PixelSize drawable = drawable_size(window);
  return width > 0 && drawable.width > 0 ? static_cast<double>(drawable.width) / width : fallback;
}

}  // namespace qelt2::app::handler
