#include "qelt2/app/window_drag.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace qelt2::app {
namespace {

// The window manager's interactive move (EWMH _NET_WM_MOVERESIZE, direction "move").
constexpr long kMoveResizeMove = 8;
constexpr long kSourceApplication = 1;

std::optional<std::string> start_x11_drag(Display* display, ::Window window) {
  ::Window root = 0;
  ::Window child = 0;
  int root_x = 0;
  int root_y = 0;
  int x = 0;
  int y = 0;
  unsigned int buttons = 0;
  if (!XQueryPointer(display, window, &root, &child, &root_x, &root_y, &x, &y, &buttons)) {
    return std::string("the pointer is on another screen");
  }
  // The press that started the drag holds an implicit pointer grab; the window manager needs it.
  XUngrabPointer(display, CurrentTime);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = root_x;
  event.xclient.data.l[1] = root_y;
  event.xclient.data.l[2] = kMoveResizeMove;
  event.xclient.data.l[3] = Button1;
  event.xclient.data.l[4] = kSourceApplication;
  if (!XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event)) {
    return std::string("the window manager could not be asked to move the window");
  }
  XFlush(display);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> start_window_drag(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return std::string(SDL_GetError());
  if (info.subsystem != SDL_SYSWM_X11) return std::string("moving a window is not supported on this display server");
  return start_x11_drag(info.info.x11.display, info.info.x11.window);
}

}  // namespace qelt2::app
