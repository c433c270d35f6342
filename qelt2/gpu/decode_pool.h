#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace qelt2::gpu {

// A fixed number of detached worker threads that run queued jobs in order, so that a page of
// images never starts a thread per image. The shared pool is started on first use and lives
// for the whole process.
class DecodePool {
 public:
  explicit DecodePool(size_t workers);

  static DecodePool& shared();

  // Queues a job; false when no worker thread could be started, so the job will never run.
  bool submit(std::function<void()> job);
  size_t workers() const { return workers_; }

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> jobs;
  };
  static void work(const std::shared_ptr<Queue>& queue);

  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
  size_t workers_ = 0;
};

}  // namespace qelt2::gpu
