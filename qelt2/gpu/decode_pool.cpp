/*
 * Runs submitted jobs on detached threads: submit appends to a locked queue and wakes one worker,
 * and each worker loops taking the front job.
 */
#include "qelt2/gpu/decode_pool.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace qelt2::gpu {

namespace {
constexpr size_t MAX_SHARED_WORKERS = 4;
}

DecodePool::DecodePool(size_t workers) {
  for (size_t i = 0; i < workers; ++i) {
    try {
      // The thread gets its own copy of the shared pointer, so the queue stays alive without the
      // pool.
      std::thread(work, queue_).detach();
      ++workers_;
    } catch (const std::system_error&) {
      // Threads already started keep serving the queue, and workers_ counts just those.
      break;
    }
  }
}

DecodePool& DecodePool::shared() {
  // Leaked on purpose: detached workers may outlive main.
  static DecodePool* pool =
      new DecodePool(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, MAX_SHARED_WORKERS));
  return *pool;
}

bool DecodePool::submit(std::function<void()> job) {
  if (workers_ == 0) return false;
  {
    std::lock_guard lock(queue_->mutex);
    queue_->jobs.push_back(std::move(job));
  }
  queue_->ready.notify_one();
  return true;
}

void DecodePool::work(const std::shared_ptr<Queue>& queue) {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(queue->mutex);
      queue->ready.wait(lock, [&] { return !queue->jobs.empty(); });
      job = std::move(queue->jobs.front());
      queue->jobs.pop_front();
    }
    // Run outside the lock, so a long job holds up neither submit nor the other workers.
    job();
  }
}

}  // namespace qelt2::gpu
