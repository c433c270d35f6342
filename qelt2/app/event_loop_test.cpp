/*
 * Drives the real SDL loop on an X display and skips without one. The first test checks that a
 * failed start can be retried while a second loop is refused. The other posts closures through the
 * waker into a running loop, whose handler drains them at about-to-wait and exits on the first
 * redraw or when the watchdog's closure sets the stop flag.
 */
#include "qelt2/app/event_loop.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <variant>

#include "qelt2/testing/shared_loop.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_waker.h"

namespace qelt2::app {
namespace {

TEST(EventLoop, AStartThatFailedLeavesTheWayOpenAndASecondLoopIsRefused) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display";
  // Copied because setenv may invalidate the pointer getenv returned.
  const std::string kept = display;
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("WAYLAND_SOCKET");
  setenv("DISPLAY", "", 1);
  EXPECT_FALSE(EventLoop::create().has_value());

  // This attempt succeeds only if the failed one reset the process-wide created flag.
  setenv("DISPLAY", kept.c_str(), 1);
  auto loop = EventLoop::create();
  ASSERT_TRUE(loop.has_value()) << loop.error();
  auto second = EventLoop::create();
  ASSERT_FALSE(second.has_value());
  EXPECT_EQ(second.error(), "the event loop was already created in this process");
}

class LoopWaker final : public async_runtime::UiWaker {
 public:
  void wake() override { wake_loop(); }
};

// Runs posted closures each turn, then `after_drain`, and counts the redraws; stops at the
// first redraw, or when told to.
class CountingHandler final : public LoopHandler {
 public:
  void dispatch_event(const LoopEvent& event, EventLoop& loop) override {
    if (std::holds_alternative<loop_event::AboutToWait>(event)) {
      async_runtime::drain_ui_tasks();
      after_drain();
    }
    // Counted before the exit check, so the redraw itself ends the loop in this same call.
    if (std::holds_alternative<loop_event::RedrawRequested>(event)) ++redraws;
    if (redraws > 0 || stop) loop.exit();
  }
  // Must be set before the loop runs, as calling an empty std::function throws.
  std::function<void()> after_drain;
  int redraws = 0;
  bool stop = false;
};

// Ends the loop after the deadline, so a lost wake fails the test instead of hanging it.
class Watchdog {
 public:
  explicit Watchdog(CountingHandler& handler)
      : thread_([this, &handler] {
          std::unique_lock lock(mutex_);
          // The predicate also covers a test that finished before this wait began; false means the
          // deadline passed first.
          if (!ended_.wait_for(lock, qelt2::testing::kDeadline, [this] { return done_; })) {
            // Posted rather than set here, so only the thread draining closures writes the flag.
            async_runtime::run_on_ui_thread([&handler] { handler.stop = true; });
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  // Declared last: the thread uses the mutex, condition and flag above, which must be constructed
  // before it starts.
  std::thread thread_;
};

TEST(EventLoop, AClosureThatChangesNothingDrawsNoFrameAndOneThatAsksForAFrameGetsIt) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display";
  auto& loop = testing::shared_loop();
  ASSERT_TRUE(loop.has_value()) << loop.error();
  async_runtime::set_ui_waker(std::make_shared<LoopWaker>());
  CountingHandler handler;
  bool first_ran = false;
  bool second_posted = false;
  bool asked_for_frame = false;
  // The first closure changes nothing; the turn after it, the second asks for a frame.
  handler.after_drain = [&] {
    // The drain that runs the first closure leads here to post the second; later turns return
    // early.
    if (!first_ran || std::exchange(second_posted, true)) return;
    async_runtime::run_on_ui_thread([&] {
      asked_for_frame = true;
      // No window needs this id: the pacing falls back to display 0, and the handler only counts.
      request_redraw(1);
    });
  };
  std::thread([&] { async_runtime::run_on_ui_thread([&] { first_ran = true; }); }).join();
  {
    // The inner scope joins the watchdog before its handler is inspected or destroyed.
    Watchdog watchdog(handler);
    EXPECT_EQ(loop->run(handler), std::nullopt);
  }
  async_runtime::clear_ui_waker();
  EXPECT_FALSE(handler.stop) << "the frame asked for never came";
  EXPECT_TRUE(asked_for_frame) << "a redraw came before the closure that asked for it";
  EXPECT_EQ(handler.redraws, 1);
}

}  // namespace
}  // namespace qelt2::app
