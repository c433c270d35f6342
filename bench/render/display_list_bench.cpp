/*
 * Times the recording of a frame of 10,000 rounded rects into one reused display list and counts
 * the heap allocations made meanwhile.
 */
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "qelt2/render/display_list/display_list.h"

namespace {

using qelt2::render::display_list::CornerRadii;
using qelt2::render::display_list::DisplayList;

// A steady frame: after the first one the list's storage holds every command, so pushing
// shapes allocates nothing.
void BM_DisplayListPush10k(benchmark::State& state) {
  DisplayList list;
  const qelt2::Color color{0.2f, 0.4f, 0.6f, 1};
  std::size_t allocations = 0;
  for (auto _ : state) {
    const long before = bench::allocation_count();
    list.clear();
    list.push_clip_rounded({0, 0, 1280, 800}, CornerRadii::all(4));
    for (int i = 0; i < 10000; ++i) {
      // One index gives both column and row: i = 250 has x = 50 * 12 = 600 and, by integer
      // division, y = 2 * 8 = 16.
      const float x = static_cast<float>(i % 100) * 12;
      list.push_rounded_rect({x, static_cast<float>(i / 100) * 8, 10, 6}, color,
                             CornerRadii::all(2));
    }
    list.pop_clip();
    // Overwritten on each pass, so the counter reports the last frame alone.
    allocations = bench::allocation_count() - before;
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DisplayListPush10k);

}  // namespace
