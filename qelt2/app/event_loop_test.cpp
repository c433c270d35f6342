#include "qelt2/app/event_loop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qelt2::app {
namespace {

TEST(EventLoop, AStartThatFailedLeavesTheWayOpenAndASecondLoopIsRefused) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display";
  const std::string kept = display;
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("WAYLAND_SOCKET");
  setenv("DISPLAY", "", 1);
  EXPECT_FALSE(EventLoop::create().has_value());

  setenv("DISPLAY", kept.c_str(), 1);
  auto loop = EventLoop::create();
  ASSERT_TRUE(loop.has_value()) << loop.error();
  auto second = EventLoop::create();
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error(), "the event loop was already created in this process");
}

}  // namespace
}  // namespace qelt2::app
