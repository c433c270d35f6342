/*
 * Holds one thread id for the process, written at most once: the exchange succeeds only while the
 * default id is there, which no running thread has.
 */
#include "qelt2/async_runtime/ui_thread.h"

#include <atomic>
#include <thread>

namespace qelt2::async_runtime {
namespace {

std::atomic<std::thread::id> UI_THREAD_ID{};

}  // namespace

void record_ui_thread() {
  std::thread::id unset{};
  UI_THREAD_ID.compare_exchange_strong(unset, std::this_thread::get_id());
}

bool is_ui_thread() {
  const std::thread::id recorded = UI_THREAD_ID.load();
  return recorded == std::thread::id{} || recorded == std::this_thread::get_id();
}

}  // namespace qelt2::async_runtime
