#include "qelt2/app/x_errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// After gtest: Xlib's macros (None, Bool) would rename what its headers declare.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace qelt2::app {
namespace {

std::vector<int> reached_before;

int record_error(Display*, XErrorEvent* error) {
  reached_before.push_back(error->request_code);
  return 0;
}

// A message to a window destroyed in the meantime is dropped; any other error still reaches
// the handler that was there before.
TEST(XErrors, AMessageToAGoneWindowIsDroppedAndOtherErrorsGoOn) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) GTEST_SKIP() << "no X server";
  Display* display = XOpenDisplay(name);
  ASSERT_NE(display, nullptr);
  const XErrorHandler original = XSetErrorHandler(record_error);
  drop_sends_to_gone_windows();
  drop_sends_to_gone_windows();
  reached_before.clear();

  const ::Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(display, gone);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = gone;
  event.xclient.format = 32;
  XSendEvent(display, gone, False, NoEventMask, &event);
  XSync(display, False);
  EXPECT_TRUE(reached_before.empty());

  XMapWindow(display, gone);
  XSync(display, False);
  EXPECT_EQ(reached_before, std::vector<int>{X_MapWindow});

  XSetErrorHandler(original);
  XCloseDisplay(display);
}

}  // namespace
}  // namespace qelt2::app
