#include "qelt2/app/x_errors.h"

#include "qelt2/core/log.h"

// Last: Xlib's macros (None, Bool) would rename what the headers before declare.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace qelt2::app {
namespace {

constexpr std::string_view LOG_TARGET = "qelt2::app::x_errors";

XErrorHandler previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
    log::logger(LOG_TARGET).debug("A message to window {:#x} found it gone", error->resourceid);
    return 0;
  }
  return previous_handler ? previous_handler(display, error) : 0;
}

}  // namespace

void drop_sends_to_gone_windows() {
  const XErrorHandler before = XSetErrorHandler(on_x_error);
  // Installed twice, it keeps the first handler it replaced.
  if (before != on_x_error) previous_handler = before;
}

}  // namespace qelt2::app
