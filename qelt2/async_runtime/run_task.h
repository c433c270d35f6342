#pragma once

#include "qelt2/async_runtime/runtime.h"

namespace qelt2::async_runtime {

// Runs a detached task; an exception ends that task only and is logged.
void run_task(Task& task);

}  // namespace qelt2::async_runtime
