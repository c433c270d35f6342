#include "qelt2/async_runtime/runtime.h"

#include <atomic>
#include <barrier>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "qelt2/async_runtime/blocking_pool.h"
#include "qelt2/core/thread_name.h"

namespace qelt2::async_runtime {
namespace {

using namespace std::chrono_literals;

int threads_named(const std::string& name) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    std::getline(comm, line);
    count += line == name;
  }
  return count;
}

TEST(AsyncRuntime, ConcurrentFirstSpawnsCreateOneRuntimeThread) {
  constexpr int kSpawners = 8;
  std::barrier start(kSpawners);
  std::latch ran(kSpawners);
  std::vector<std::thread> spawners;
  for (int i = 0; i < kSpawners; ++i) {
    spawners.emplace_back([&] {
      start.arrive_and_wait();
      spawn([&] { ran.count_down(); });
    });
  }
  for (auto& t : spawners) t.join();
  ran.wait();
  EXPECT_EQ(threads_named("qelt2-tokio"), 1);
  EXPECT_EQ(threads_named("qelt2-worker"), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

TEST(AsyncRuntime, DetachedTaskOutlivesItsSpawnerAndSpawnsMore) {
  std::promise<std::string> done;
  std::thread([&] {
    spawn([&] {
      std::this_thread::sleep_for(20ms);
      spawn([&] { done.set_value(current_thread_name()); });
    });
  }).join();
  auto result = done.get_future();
  ASSERT_EQ(result.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(result.get().starts_with("qelt2-"));
}

TEST(AsyncRuntime, ThrowingTaskLeavesWorkersRunning) {
  unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < workers * 2; ++i) spawn([] { throw std::runtime_error("boom"); });
  std::latch ran(workers * 2);
  for (unsigned i = 0; i < workers * 2; ++i) spawn([&] { ran.count_down(); });
  ran.wait();
}

TEST(AsyncRuntime, BlockingTasksRunSideBySideBeyondTheWorkerCount) {
  // Each task waits for all the others: this finishes only if they all hold a thread at once.
  const int tasks = static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) + 8;
  std::latch all_running(tasks);
  std::latch finished(tasks);
  for (int i = 0; i < tasks; ++i) {
    spawn_blocking([&] {
      all_running.arrive_and_wait();
      finished.count_down();
    });
  }
  finished.wait();
}

TEST(BlockingPool, TasksBeyondTheLimitWaitTheirTurnInOrder) {
  BlockingPool pool(2, 1000ms);
  std::atomic<int> running{0};
  std::atomic<int> most{0};
  std::mutex order_mutex;
  std::vector<int> order;
  std::latch finished(6);
  for (int i = 0; i < 6; ++i) {
    pool.submit([&, i] {
      int now = ++running;
      int seen = most.load();
      while (now > seen && !most.compare_exchange_weak(seen, now)) {}
      {
        std::lock_guard lock(order_mutex);
        order.push_back(i);
      }
      std::this_thread::sleep_for(10ms);
      --running;
      finished.count_down();
    });
  }
  finished.wait();
  EXPECT_EQ(most.load(), 2);
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(order[0] + order[1], 1);  // the first two queued start first
}

TEST(BlockingPool, IdleThreadsEndAfterKeepAlive) {
  int before = threads_named("qelt2-blocking");
  BlockingPool pool(4, 30ms);
  std::latch ran(1);
  pool.submit([&] { ran.count_down(); });
  ran.wait();
  std::this_thread::sleep_for(300ms);
  EXPECT_LE(threads_named("qelt2-blocking"), before);
}

}  // namespace
}  // namespace qelt2::async_runtime
