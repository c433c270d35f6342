/*
 * Times three walks over large widget trees: routing a pointer move, building a display list for a
 * scrolled grid, and ticking animations. Each benchmark fills a WidgetTree with probes through
 * add() before its loop, so only the walk is timed. The probes' public fields stand in for what
 * real widgets would answer, such as clipping, scroll offset and which children to paint.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "qelt2/perf/counters.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/testing/probe.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace {

using qelt2::widget::InputEvent;
using qelt2::NodeId;
using qelt2::widget::tree::WidgetTree;
using qelt2::widget::tree::layout::Rect;
using qelt2::widget::tree::testing::Probe;

// Probes without a log; bounds are set directly, as a layout pass would leave them.
Probe& add(WidgetTree& tree, Rect bounds, std::optional<NodeId> parent) {
  auto probe = std::make_unique<Probe>("", nullptr);
  probe->bounds_ = bounds;
  // Taken before the move, which leaves the local pointer empty. The tree then owns the probe, so
  // the reference is good only as long as the tree keeps that node.
  Probe& ref = *probe;
  tree.insert(std::move(probe), parent, typeid(Probe), {});
  return ref;
}

// 100 rows of 100 cells under one window: the pointer moves between two cells.
void BM_PointerMoveOver10kNodes(benchmark::State& state) {
  WidgetTree tree;
  const NodeId root = add(tree, {0, 0, 2000, 2000}, std::nullopt).id();
  for (int r = 0; r < 100; ++r) {
    Probe& row = add(tree, {0, r * 20.0f, 2000, 20}, root);
    row.hit_transparent = true;
    // With the row itself, 99 cells make 100 nodes per row; the root brings the total to 10,001.
    for (int c = 0; c < 99; ++c) add(tree, {c * 20.0f, r * 20.0f, 20, 20}, row.id());
  }
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    // At y = 1010 the pointer is in row 50, and x = 1005 or 1025 falls in cell 50 or 51, so each
    // event changes the cell under it.
    const float x = flip ? 1005 : 1025;
    benchmark::DoNotOptimize(tree.dispatch_event(root, InputEvent{InputEvent::MouseMove{{x, 1010}}}));
  }
  state.counters["nodes"] = static_cast<double>(tree.nodes().live_count());
}
BENCHMARK(BM_PointerMoveOver10kNodes);

// A scroll view of 10,000 rows of 10 cells (100k nodes); the grid names the rows in view, so
// the walk visits what is visible, not the whole grid.
void BM_PaintWalkOf100kCellGrid(benchmark::State& state) {
  constexpr float kRow = 20;
  constexpr std::size_t kColumns = 10;
  constexpr std::size_t kRows = 10'000;
  WidgetTree tree;
  const NodeId root = add(tree, {0, 0, 1280, 720}, std::nullopt).id();
  Probe& view = add(tree, {0, 0, 1280, 720}, root);
  view.clips = true;
  // At 20 px a row, this offset puts row 5,000 at the top of the view.
  view.scroll = {0, 100'000};
  Probe& grid = add(tree, {0, 0, 1280, kRows * kRow}, view.id());
  for (std::size_t i = 0; i < kRows * kColumns; ++i) {
    add(tree, {static_cast<float>(i % kColumns) * 128, static_cast<float>(i / kColumns) * kRow, 128, kRow}, grid.id());
  }
  // Turns a cull band into child indices, which must follow the order of insertion above: row * 10
  // + column. A band from y = 100,000 that is 720 high gives rows 5,000 to 5,035, that is 360
  // cells from index 50,000 on.
  grid.filter = [&](const Rect& cull, std::vector<std::size_t>& out) {
    // Clamped at zero before the cast, as a negative float cannot be converted to an unsigned
    // index.
    const auto first = static_cast<std::size_t>(std::fmax(0.0f, std::floor(cull.y / kRow)));
    const auto last = std::min(kRows, static_cast<std::size_t>(std::ceil((cull.y + cull.height) / kRow)));
    for (std::size_t r = first; r < last; ++r) {
      for (std::size_t c = 0; c < kColumns; ++c) out.push_back(r * kColumns + c);
    }
    return true;
  };
  qelt2::render::display_list::DisplayList list;
  // Clears the counters after the tree is built, so that the visits reported come from the loop.
  qelt2::perf::reset();
  for (auto _ : state) {
    list.clear();
    tree.build_display_list(root, list, {0, 0, 1280, 720});
    benchmark::DoNotOptimize(list.commands().size());
  }
  state.counters["commands"] = static_cast<double>(list.commands().size());
  // Filled only under QELT_PROFILE.
  state.counters["visits"] = benchmark::Counter(static_cast<double>(qelt2::perf::value(qelt2::perf::Counter::dl_visits)),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PaintWalkOf100kCellGrid);

// 50,000 live nodes of which 10 animate.
void BM_AnimationTick50kNodes10Animating(benchmark::State& state) {
  WidgetTree tree;
  const NodeId root = add(tree, {0, 0, 1280, 720}, std::nullopt).id();
  for (int i = 1; i < 50'000; ++i) {
    Probe& p = add(tree, {0, 0, 10, 10}, root);
    // True for i = 1, 5,001 and so on up to 45,001: ten nodes.
    if (i % 5000 == 1) {
      p.frames = true;
      p.tick_result = true;
      // The flags were set after add() had inserted the node, so the tree has to look at them
      // again.
      tree.refresh_node_sets(p.id());
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(tree.tick_animations(std::chrono::milliseconds(16)));
  state.counters["animating"] = static_cast<double>(tree.animating().size());
}
BENCHMARK(BM_AnimationTick50kNodes10Animating);

}  // namespace
