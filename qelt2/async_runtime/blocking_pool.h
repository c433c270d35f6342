#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "qelt2/async_runtime/runtime.h"

namespace qelt2::async_runtime {

// Threads for blocking work, started on demand up to a limit; a thread idle for `keep_alive`
// ends. Tasks beyond the limit wait in order. Threads are detached and share the pool's state,
// so the pool object may go away while tasks still run.
class BlockingPool {
 public:
  struct State;

  BlockingPool(size_t max_threads, std::chrono::milliseconds keep_alive);
  void submit(Task task);

 private:
  std::shared_ptr<State> state_;
};

}  // namespace qelt2::async_runtime
