#pragma once

// Test support for programs that drive their own window from a second thread: a closure posted
// to the UI thread whose result comes back through a future.

#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include "qelt2/async_runtime/ui_task_queue.h"

namespace qelt2::async_runtime::testing {

template <class F>
auto post_for_result(F f) -> std::future<decltype(f())> {
  auto promise = std::make_shared<std::promise<decltype(f())>>();
  auto future = promise->get_future();
  run_on_ui_thread([promise, f = std::move(f)]() mutable {
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      promise->set_value();
    } else {
      promise->set_value(f());
    }
  });
  return future;
}

}  // namespace qelt2::async_runtime::testing
