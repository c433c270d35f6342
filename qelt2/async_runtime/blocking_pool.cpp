#include "qelt2/async_runtime/blocking_pool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "qelt2/async_runtime/run_task.h"
#include "qelt2/core/fatal.h"
#include "qelt2/core/thread_name.h"

namespace qelt2::async_runtime {

struct BlockingPool::State {
  size_t max_threads;
  std::chrono::milliseconds keep_alive;
  std::mutex mutex;
  std::condition_variable work_ready;
  std::deque<Task> queue;
  size_t threads = 0;
  size_t idle = 0;
};

namespace {

void worker_loop(const std::shared_ptr<BlockingPool::State>& state) {
  set_current_thread_name("qelt2-blocking");
  std::unique_lock lock(state->mutex);
  for (;;) {
    ++state->idle;
    bool has_work = state->work_ready.wait_for(lock, state->keep_alive,
                                               [&] { return !state->queue.empty(); });
    --state->idle;
    if (!has_work) {
      --state->threads;
      return;
    }
    Task task = std::move(state->queue.front());
    state->queue.pop_front();
    lock.unlock();
    run_task(task);
    task = nullptr;  // captured state is released outside the lock
    lock.lock();
  }
}

}  // namespace

BlockingPool::BlockingPool(size_t max_threads, std::chrono::milliseconds keep_alive)
    : state_(std::make_shared<State>()) {
  state_->max_threads = max_threads;
  state_->keep_alive = keep_alive;
}

void BlockingPool::submit(Task task) {
  std::unique_lock lock(state_->mutex);
  state_->queue.push_back(std::move(task));
  if (state_->idle >= state_->queue.size() || state_->threads >= state_->max_threads) {
    state_->work_ready.notify_one();
    return;
  }
  ++state_->threads;
  lock.unlock();
  try {
    std::thread([state = state_] { worker_loop(state); }).detach();
  } catch (const std::system_error& e) {
    fatal(std::string("failed to start a blocking-pool thread: ") + e.what());
  }
}

}  // namespace qelt2::async_runtime
