/*
 * Measures three costs of signals: reading them under tracking, rerunning effects after a write,
 * and writing from other threads. The signals and effects are function statics, because the
 * library may call a benchmark function several times while it settles on an iteration count. In
 * the threaded case the writers only post, and the benchmark thread then drains the queue.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_waker.h"
#include "qelt2/signal/effect.h"
#include "qelt2/signal/signal.h"
#include "qelt2/signal/tracking.h"

namespace {

using qelt2::signal::Signal;

// 10k signals exist; one node rebuilds 100 times, reading 100 of them each time.
void BM_RebuildTrackingAmong10kSignals(benchmark::State& state) {
  static const std::vector<Signal<int>> signals = [] {
    std::vector<Signal<int>> made;
    for (int i = 0; i < 10'000; ++i) made.emplace_back(i);
    return made;
  }();
  constexpr qelt2::NodeId node = 1'000'000;
  for (auto _ : state) {
    for (int rebuild = 0; rebuild < 100; ++rebuild) {
      qelt2::signal::begin_tracking(node);
      // Reads signals 0, 100 and so on up to 9,900, so the tracked ones are spread over the whole
      // vector.
      for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(signals[i * 100].get());
      qelt2::signal::end_tracking();
    }
  }
}
BENCHMARK(BM_RebuildTrackingAmong10kSignals);

// One write makes 1k effects pending; the drain reruns each once.
void BM_Drain1kPendingEffects(benchmark::State& state) {
  static const Signal<int> source(0);
  // Runs once per process; a plain loop would add another 1,000 effects at each call of this
  // function.
  static const bool created = [] {
    for (int i = 0; i < 1'000; ++i) qelt2::signal::create_effect([] { benchmark::DoNotOptimize(source.get()); });
    return true;
  }();
  benchmark::DoNotOptimize(created);
  int value = 0;
  for (auto _ : state) {
    source.set(++value);
    qelt2::signal::run_pending_effects();
  }
}
BENCHMARK(BM_Drain1kPendingEffects);

struct CountingWaker : qelt2::async_runtime::UiWaker {
  void wake() override { wakes.fetch_add(1, std::memory_order_relaxed); }
  // Atomic because several posting threads may call wake at the same time.
  std::atomic<long> wakes{0};
};

// 8 threads post 10k writes each; the UI thread then drains them in one go.
void BM_SetAnywhereFrom8Threads(benchmark::State& state) {
  static const Signal<long> target(0);
  auto waker = std::make_shared<CountingWaker>();
  qelt2::async_runtime::set_ui_waker(waker);
  long drains = 0;
  for (auto _ : state) {
    std::vector<std::thread> writers;
    for (long t = 0; t < 8; ++t) {
      writers.emplace_back([t] {
        // The ranges do not overlap: thread 3 writes 30,000 to 39,999.
        for (long i = 0; i < 10'000; ++i) target.set_anywhere(t * 10'000 + i);
      });
    }
    // Joining first puts all 80,000 posts ahead of the drain.
    for (auto& writer : writers) writer.join();
    qelt2::async_runtime::drain_ui_tasks();
    ++drains;
  }
  state.counters["wakes_per_drain"] = static_cast<double>(waker->wakes) / static_cast<double>(drains);
  qelt2::async_runtime::clear_ui_waker();
}
BENCHMARK(BM_SetAnywhereFrom8Threads)->Unit(benchmark::kMillisecond);

}  // namespace
