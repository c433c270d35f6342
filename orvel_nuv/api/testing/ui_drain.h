#pragma once

// Test support: runs the UI thread's queue while waiting for what the tasks post.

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

}  // namespace orvel_nuv::api::testing
