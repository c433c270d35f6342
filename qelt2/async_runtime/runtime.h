#pragma once

#include "qelt2/core/move_only_function.h"

namespace qelt2::async_runtime {

using Task = MoveOnlyFunction<void()>;

// Hands `task` to the process-wide runtime, creating it on first use, and forgets it: nobody
// joins or cancels it. Callable from any thread, tasks included. A task must not touch the
// widget tree or signals; it posts its results to the UI thread.
void spawn(Task task);

// Runs `task` on the pool for blocking work (file exports, blocking I/O), detached like `spawn`.
void spawn_blocking(Task task);

}  // namespace qelt2::async_runtime
