#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/grid.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/scroll/virtual_flex.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace {

using namespace qelt2::widgets;
using qelt2::widget::InputEvent;
using scroll::testing::Block;
namespace wt = qelt2::widgets::testing;

struct DeviceGrid {
  DeviceGrid() : h(wt::HarnessOptions{.viewport = {1280, 800}}), calls(std::make_shared<long>(0)) {
    auto builder = scroll::item_builder([calls = calls](std::uint64_t) {
      ++*calls;
      return share_widget(Block(300, 230, qelt2::Color{0.2f, 0.4f, 0.8f, 1}));
    });
    h.mount(scroll::VirtualFlex(100'000, 230, builder).with_item_width(300.0f).with_gap(16));
    h.frame();
    h.frame();
    h.send({InputEvent::MouseWheel{-50'000, 0, {600, 400}}});
    h.frame();
  }
  std::size_t built() {
    const auto grid = h.find(scroll::GridElement::TYPE_NAME);
    return grid ? h.tree.node(*grid)->children.size() : 0;
  }
  wt::WidgetHarness h;
  std::shared_ptr<long> calls;
};

// One wheel step of the 100,000-card grid inside a row stride: the layout and paint of a frame,
// without a single builder call.
void BM_VirtualFlexScrollStepWithinARow(benchmark::State& state) {
  DeviceGrid g;
  const long before = *g.calls;
  float step = -20;
  for (auto _ : state) {
    g.h.send({InputEvent::MouseWheel{step, 0, {600, 400}}});
    step = -step;
    g.h.frame();
  }
  state.counters["built"] = static_cast<double>(g.built());
  state.counters["builder_calls"] = static_cast<double>(*g.calls - before);
}
BENCHMARK(BM_VirtualFlexScrollStepWithinARow)->Unit(benchmark::kMicrosecond);

// A step of one row stride: the window moves by a row and that row is built.
void BM_VirtualFlexScrollStepAcrossARow(benchmark::State& state) {
  DeviceGrid g;
  float step = -246;
  int n = 0;
  for (auto _ : state) {
    if (++n % 20 == 0) step = -step;
    g.h.send({InputEvent::MouseWheel{step, 0, {600, 400}}});
    g.h.frame();
  }
  state.counters["built"] = static_cast<double>(g.built());
}
BENCHMARK(BM_VirtualFlexScrollStepAcrossARow)->Unit(benchmark::kMicrosecond);

// A laid-out grid of `cells` cells in four columns.
struct LaidOutGrid {
  explicit LaidOutGrid(int cells) : h(wt::HarnessOptions{.viewport = {1280, 800}}) {
    scroll::Grid grid = scroll::Grid(4).with_gap(8);
    for (int i = 0; i < cells; ++i) grid.add(share_widget(Block(300, 40)));
    h.mount(containers::Column().child(std::move(grid)));
    h.frame();
    element = &h.element<scroll::GridElement>(scroll::GridElement::TYPE_NAME);
  }
  wt::WidgetHarness h;
  scroll::GridElement* element = nullptr;
};

// The hit test and the paint filter look rows up by binary search: 10,000 cells cost about
// what 100 do.
void BM_GridHitTestAndPaintFilter(benchmark::State& state) {
  LaidOutGrid g(static_cast<int>(state.range(0)));
  const float height = g.element->bounds().height;
  std::vector<std::size_t> painted;
  float y = 0;
  for (auto _ : state) {
    y = y + 37 < height ? y + 37 : 0;
    benchmark::DoNotOptimize(g.element->child_at(500, y));
    painted.clear();
    g.element->paint_child_filter({0, y, 1280, 200}, painted);
    benchmark::DoNotOptimize(painted.data());
  }
}
BENCHMARK(BM_GridHitTestAndPaintFilter)->Arg(100)->Arg(10'000);

}  // namespace
