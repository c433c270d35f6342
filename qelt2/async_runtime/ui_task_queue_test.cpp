/*
 * Drives the task queue without an event loop: the test thread drains it by hand and a counting
 * waker shows when the loop would have been woken. Queue and waker belong to the whole process, so
 * the fixture drains leftovers before each test and removes the waker afterwards. The last test
 * checks the UI thread record in a process of its own.
 */
#include "qelt2/async_runtime/ui_task_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/async_runtime/ui_waker.h"

namespace qelt2::async_runtime {
namespace {

struct CountingWaker : UiWaker {
  void wake() override { ++wakes; }
  // Atomic because wake runs on whichever thread posts.
  std::atomic<int> wakes{0};
};

class UiTaskQueueTest : public ::testing::Test {
 protected:
  // The drain also clears the pending-wake mark, so the first post of the test tries to wake
  // again.
  void SetUp() override { drain_ui_tasks(); }
  void TearDown() override { clear_ui_waker(); }
};

TEST_F(UiTaskQueueTest, TasksWaitForTheDrainAndRunOnceInPostingOrder) {
  std::vector<std::string> log;
  run_on_ui_thread([&] { log.push_back("a"); });
  // The unique_ptr makes this closure move-only, so the queue has to pass it along without
  // copying.
  run_on_ui_thread([&, owned = std::make_unique<std::string>("b")] {
    log.push_back(*owned);
    run_on_ui_thread([&] { log.push_back("posted while draining"); });
    drain_ui_tasks();  // nested: returns at once
  });
  EXPECT_TRUE(log.empty());
  drain_ui_tasks();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "posted while draining"}));
  drain_ui_tasks();
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(UiTaskQueueTest, PostsBetweenDrainsWakeTheLoopOnce) {
  auto waker = std::make_shared<CountingWaker>();
  run_on_ui_thread([] {});  // before a waker exists: queued, nothing to wake
  set_ui_waker(waker);
  run_on_ui_thread([] {});
  // The post made without a waker withdrew its pending mark, which let the second post wake the
  // loop.
  EXPECT_EQ(waker->wakes, 1);

  std::atomic<int> ran{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t) {
    posters.emplace_back([&] {
      for (int i = 0; i < 100; ++i) run_on_ui_thread([&] { ++ran; });
    });
  }
  for (auto& poster : posters) poster.join();
  // That wake is still pending, so the 400 posts from four threads add none.
  EXPECT_EQ(waker->wakes, 1);
  drain_ui_tasks();
  EXPECT_EQ(ran, 400);
  run_on_ui_thread([] {});
  EXPECT_EQ(waker->wakes, 2);

  clear_ui_waker();
  drain_ui_tasks();
  run_on_ui_thread([] {});
  EXPECT_EQ(waker->wakes, 2);
}

TEST(UiThread, EveryThreadCountsUntilTheUiThreadIsRecorded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing recorded yet
  // The exit code carries the result out of the child process: 0 only if the other thread passed
  // before the record, failed after it, and this thread still passes.
  EXPECT_EXIT(
      {
        bool before = false;
        std::thread([&] { before = is_ui_thread(); }).join();
        record_ui_thread();
        bool after = true;
        std::thread([&] {
          record_ui_thread();  // a later record leaves the first in place
          after = is_ui_thread();
        }).join();
        std::exit(before && !after && is_ui_thread() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qelt2::async_runtime
