#pragma once

// For tests only: an event-loop proxy that records what other threads send.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "qelt2/app/user_event.h"

namespace qelt2::testing {

class EventRecorder {
 public:
  app::EventLoopProxy proxy() {
    return [state = state_](app::QeltUserEvent event) -> std::optional<app::QeltUserEvent> {
      std::lock_guard lock(state->mutex);
      state->events.push_back(std::move(event));
      state->arrived.notify_all();
      return std::nullopt;
    };
  }

  // Waits until at least `count` events arrived or `timeout` passed; returns all so far.
  std::vector<app::QeltUserEvent> wait_for(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(state_->mutex);
    state_->arrived.wait_for(lock, timeout, [&] { return state_->events.size() >= count; });
    return state_->events;
  }

  std::vector<app::QeltUserEvent> events() {
    std::lock_guard lock(state_->mutex);
    return state_->events;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<app::QeltUserEvent> events;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace qelt2::testing
