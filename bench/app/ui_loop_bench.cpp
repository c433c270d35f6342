#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "qelt2/app/event_loop.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_waker.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A loop that runs posted closures, as the application's loop does.
class TaskHandler final : public qelt2::app::LoopHandler {
 public:
  void dispatch_event(const qelt2::app::LoopEvent& event, qelt2::app::EventLoop&) override {
    if (std::holds_alternative<qelt2::app::loop_event::AboutToWait>(event)) qelt2::async_runtime::drain_ui_tasks();
  }
};

class LoopWaker final : public qelt2::async_runtime::UiWaker {
 public:
  void wake() override { qelt2::app::wake_loop(); }
};

// The one loop of the process, on its own thread for the rest of the run, with one hidden window
// as the program has when it is closed to the tray: without any window the loop polls instead of
// sleeping, which no run of the program does. False without a display.
bool start_loop() {
  static const bool started = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    std::promise<bool> created;
    std::future<bool> ready = created.get_future();
    std::thread([&created] {
      auto loop = qelt2::app::EventLoop::create();
      SDL_Window* hidden = loop ? SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN) : nullptr;
      created.set_value(hidden != nullptr);
      if (!hidden) return;
      TaskHandler handler;
      loop->run(handler);
    }).detach();
    if (!ready.get()) return false;
    qelt2::async_runtime::set_ui_waker(std::make_shared<LoopWaker>());
    return true;
  }();
  return started;
}

long cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
}

// From a post on another thread to the closure running on the loop's thread, the loop asleep
// before each post.
void BM_UiWakeLatency(benchmark::State& state) {
  if (!start_loop()) return state.SkipWithError("no X server");
  for (auto _ : state) {
    std::this_thread::sleep_for(2ms);
    std::promise<Clock::time_point> ran;
    std::future<Clock::time_point> result = ran.get_future();
    const Clock::time_point sent = Clock::now();
    qelt2::async_runtime::run_on_ui_thread([&ran] { ran.set_value(Clock::now()); });
    state.SetIterationTime(std::chrono::duration<double>(result.get() - sent).count());
  }
}
BENCHMARK(BM_UiWakeLatency)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

// Processor time the idle loop takes per second of waiting: it sleeps until an event comes.
void BM_UiIdleCpu(benchmark::State& state) {
  if (!start_loop()) return state.SkipWithError("no X server");
  long used = 0;
  for (auto _ : state) {
    const long before = cpu_ms();
    std::this_thread::sleep_for(1s);
    used += cpu_ms() - before;
  }
  state.counters["cpu_ms_per_s"] = benchmark::Counter(static_cast<double>(used) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UiIdleCpu)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
