/*
 * Calls the task inside a catch-all and logs what it throws, so the calling thread carries on with
 * its next work.
 */
#include "qelt2/async_runtime/run_task.h"

#include <exception>

#include "qelt2/core/log.h"

namespace qelt2::async_runtime {

void run_task(Task& task) {
  try {
    task();
  } catch (const std::exception& e) {
    log::logger("qelt2::async_runtime").error("task failed: {}", e.what());
  } catch (...) {
    log::logger("qelt2::async_runtime").error("task failed");
  }
}

}  // namespace qelt2::async_runtime
