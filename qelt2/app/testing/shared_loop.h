#pragma once

#include <string>

#include "qelt2/app/event_loop.h"
#include "qelt2/core/expected.h"

namespace qelt2::app::testing {

// One loop per process, as the window library allows; kept for the process's life.
inline expected<EventLoop, std::string>& shared_loop() {
  static auto* loop = new expected<EventLoop, std::string>(EventLoop::create());
  return *loop;
}

}  // namespace qelt2::app::testing
