#pragma once

// Test support: counts the posts that reach the UI queue, so that a test knows a task has
// answered without running what it posted.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "qelt2/async_runtime/ui_waker.h"

namespace orvel_nuv::api::testing {

class CountingWaker final : public qelt2::async_runtime::UiWaker {
 public:
  void wake() override {
    std::lock_guard lock(mutex_);
    ++wakes_;
    changed_.notify_all();
  }
  std::size_t wakes() {
    std::lock_guard lock(mutex_);
    return wakes_;
  }
  bool wait_beyond(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return wakes_ > count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t wakes_ = 0;
};

}  // namespace orvel_nuv::api::testing
