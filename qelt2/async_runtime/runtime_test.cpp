/*
 * Exercises the runtime and its blocking pool with real threads, using latches, promises and
 * thread names to see what ran and where. The runtime belongs to the whole process, so its threads
 * carry over from one AsyncRuntime test to the next. The BlockingPool tests each build a pool of
 * their own with a small limit.
 */
#include "qelt2/async_runtime/runtime.h"

#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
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
#include "qelt2/testing/wait_until.h"

namespace qelt2::async_runtime {
namespace {

using namespace std::chrono_literals;
using qelt2::testing::kDeadline;
using qelt2::testing::wait_for_latch;
using qelt2::testing::wait_until;

// Counts this process's threads by the name Linux reports in each comm file. The kernel cuts these
// names to 15 characters, so a longer name would not match.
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
      // The barrier releases the eight threads together, so that their first calls race to create
      // the runtime if no earlier test has done so.
      start.arrive_and_wait();
      spawn([&] { ran.count_down(); });
    });
  }
  for (auto& t : spawners) t.join();
  ASSERT_TRUE(wait_for_latch(ran));
  EXPECT_EQ(threads_named("qelt2-tokio"), 1);
  // A second runtime would double this count as well as add another thread with the name checked
  // above.
  EXPECT_EQ(threads_named("qelt2-worker"), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

TEST(AsyncRuntime, DetachedTaskOutlivesItsSpawnerAndSpawnsMore) {
  std::promise<std::string> done;
  std::promise<void> spawner_gone;
  std::shared_future<void> gone = spawner_gone.get_future().share();
  std::thread([&] {
    // The outer task is held back until its spawning thread has been joined, and only then spawns
    // the inner one from a runtime thread.
    spawn([&, gone] {
      gone.wait();
      spawn([&] { done.set_value(current_thread_name()); });
    });
  }).join();
  spawner_gone.set_value();
  auto result = done.get_future();
  ASSERT_EQ(result.wait_for(kDeadline), std::future_status::ready);
  // The workers and the one extra thread run the same I/O context, so the task may land on either;
  // the shared prefix accepts both.
  EXPECT_TRUE(result.get().starts_with("qelt2-"));
}

TEST(AsyncRuntime, ThrowingTaskLeavesWorkersRunning) {
  unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  // Twice the worker count is at least the workers plus the extra thread, even with one worker (2
  // and 2), so there is a throw for each thread before the counting tasks are queued.
  for (unsigned i = 0; i < workers * 2; ++i) spawn([] { throw std::runtime_error("boom"); });
  std::latch ran(workers * 2);
  for (unsigned i = 0; i < workers * 2; ++i) spawn([&] { ran.count_down(); });
  ASSERT_TRUE(wait_for_latch(ran));
}

TEST(AsyncRuntime, BlockingTasksRunSideBySideBeyondTheWorkerCount) {
  // Each task waits for all the others: they all see the full count only if they all hold a
  // thread at once.
  const int tasks = static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) + 8;
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int saw_all = 0;
    int finished = 0;
  };
  // Each task shares ownership, so the state outlives the test body if the assertion below fails
  // while tasks are still waiting.
  auto shared = std::make_shared<Shared>();
  for (int i = 0; i < tasks; ++i) {
    spawn_blocking([shared, tasks] {
      std::unique_lock lock(shared->mutex);
      ++shared->running;
      shared->changed.notify_all();
      if (shared->changed.wait_for(lock, kDeadline, [&] { return shared->running == tasks; })) ++shared->saw_all;
      ++shared->finished;
      shared->changed.notify_all();
    });
  }
  // A task may wait a full deadline before it counts as finished, so the main thread allows twice
  // that.
  std::unique_lock lock(shared->mutex);
  ASSERT_TRUE(shared->changed.wait_for(lock, 2 * kDeadline, [&] { return shared->finished == tasks; }))
      << shared->running << " of " << tasks << " tasks started";
  EXPECT_EQ(shared->saw_all, tasks);
}

TEST(BlockingPool, TasksBeyondTheLimitWaitTheirTurnInOrder) {
  BlockingPool pool(2, 1000ms);
  std::atomic<int> running{0};
  std::atomic<int> most{0};
  std::atomic<bool> open{false};
  std::mutex order_mutex;
  std::vector<int> order;
  std::latch finished(6);
  for (int i = 0; i < 6; ++i) {
    pool.submit([&, i] {
      // The start is recorded before the task counts as running, so the order is complete
      // once the main thread sees both running.
      {
        std::lock_guard lock(order_mutex);
        order.push_back(i);
      }
      int now = ++running;
      int seen = most.load();
      // Raises the maximum to this task's count. A failed exchange reloads the current maximum
      // into seen, and the loop ends once that is no longer below now.
      while (now > seen && !most.compare_exchange_weak(seen, now)) {}
      // The first tasks hold their threads until both are seen running.
      wait_until([&] { return open.load(); });
      --running;
      finished.count_down();
    });
  }
  const bool both_running = wait_until([&] { return running.load() == 2; });
  // Opened before the assertions, so that a failed one does not leave tasks waiting for the flag.
  open = true;
  ASSERT_TRUE(both_running);
  ASSERT_TRUE(wait_for_latch(finished));
  EXPECT_EQ(most.load(), 2);
  ASSERT_EQ(order.size(), 6u);
  // Either of the two threads may record its task first, so only the sum is checked: 0 + 1 = 1 in
  // both orders.
  EXPECT_EQ(order[0] + order[1], 1);  // the first two queued start first
}

TEST(BlockingPool, IdleThreadsEndAfterKeepAlive) {
  // Threads of an earlier pool may still be idling, so the final count is compared with this one
  // and not with zero.
  int before = threads_named("qelt2-blocking");
  BlockingPool pool(4, 30ms);
  std::latch ran(1);
  pool.submit([&] { ran.count_down(); });
  ASSERT_TRUE(wait_for_latch(ran));
  EXPECT_TRUE(wait_until([&] { return threads_named("qelt2-blocking") <= before; }));
}

}  // namespace
}  // namespace qelt2::async_runtime
