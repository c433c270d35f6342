#include "qelt2/async_runtime/ui_task_queue.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "qelt2/async_runtime/ui_waker.h"

namespace qelt2::async_runtime {
namespace {

struct TaskQueue {
  std::mutex send_mutex;
  std::vector<UiTask> queued;
  std::mutex drain_mutex;
  // Set once a wake was delivered for the queued tasks, cleared when a drain starts.
  std::atomic<bool> wake_pending{false};
};

// Leaked: detached threads may post while the process exits.
TaskQueue& UI_TASK_QUEUE() {
  static TaskQueue* queue = new TaskQueue;
  return *queue;
}

std::vector<UiTask> take_queued(TaskQueue& queue) {
  std::vector<UiTask> taken;
  std::lock_guard lock(queue.send_mutex);
  taken.swap(queue.queued);
  return taken;
}

}  // namespace

void post_ui_task(UiTask task) {
  TaskQueue& queue = UI_TASK_QUEUE();
  {
    std::lock_guard lock(queue.send_mutex);
    queue.queued.push_back(std::move(task));
  }
  if (queue.wake_pending.exchange(true)) return;
  if (!wake_ui_thread()) queue.wake_pending.store(false);
}

void drain_ui_tasks() {
  TaskQueue& queue = UI_TASK_QUEUE();
  std::unique_lock drain(queue.drain_mutex, std::try_to_lock);
  if (!drain.owns_lock()) return;
  queue.wake_pending.store(false);
  for (auto tasks = take_queued(queue); !tasks.empty(); tasks = take_queued(queue)) {
    for (UiTask& task : tasks) task();
  }
}

}  // namespace qelt2::async_runtime
