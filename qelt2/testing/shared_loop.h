#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "qelt2/app/event_loop.h"
#include "qelt2/core/expected.h"
#include "qelt2/testing/wait_until.h"

namespace qelt2::app::testing {

// A display that every test uses at once can turn a connection away for a moment, so the
// loop is asked for again until the deadline.
inline expected<EventLoop, std::string> create_loop_with_retries() {
  const auto until = std::chrono::steady_clock::now() + qelt2::testing::kDeadline;
  for (;;) {
    expected<EventLoop, std::string> loop = EventLoop::create();
    if (loop || std::chrono::steady_clock::now() >= until) return loop;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// One loop per process, as the window library allows; kept for the process's life.
inline expected<EventLoop, std::string>& shared_loop() {
  static auto* loop = new expected<EventLoop, std::string>(create_loop_with_retries());
  return *loop;
}

}  // namespace qelt2::app::testing
