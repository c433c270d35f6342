#pragma once

#include <utility>

#include "qelt2/core/move_only_function.h"

namespace qelt2::async_runtime {

// A closure posted from any thread and run once on the UI thread; it owns what it captured.
using UiTask = MoveOnlyFunction<void()>;

// Queues the task for the next drain on the UI thread and wakes the event loop. Never runs the
// task itself and never waits. Posts between two drains wake the loop once.
void post_ui_task(UiTask task);

template <class F>
void run_on_ui_thread(F&& f) {
  post_ui_task(UiTask(std::forward<F>(f)));
}

// Runs every queued task in arrival order, including tasks posted while draining. A drain
// started from inside a task returns at once.
void drain_ui_tasks();

}  // namespace qelt2::async_runtime
