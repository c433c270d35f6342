#pragma once

// Test support: runs the UI thread's queue while waiting for what the tasks post.

#include <optional>
#include <utility>

#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/testing/wait_until.h"

namespace orvel_nuv::api::testing {

template <class Done>
bool drain_until(Done done) {
  return qelt2::testing::wait_until([&] {
    qelt2::async_runtime::drain_ui_tasks();
    return done();
  });
}

// The one value a task hands to its handler on the UI thread.
template <typename T>
struct Posted {
  std::optional<T> value;
  auto handler() {
    return [this](T received) { value = std::move(received); };
  }
  bool wait() {
    return drain_until([&] { return value.has_value(); });
  }
};

}  // namespace orvel_nuv::api::testing
