/*
 * Measures what a hover change costs in a list of 1,000 or 10,000 items whose rows come from a
 * builder. The list is mounted and laid out once; each pass then sends one mouse move and applies
 * the resulting changes. The element's own count of built rows shows how much work a move caused.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace {

using namespace qelt2::widgets;
using qelt2::widget::InputEvent;
using qelt2::widgets::testing::WidgetHarness;

// A hover change in row-builder mode: the pointer moves between the first two rows and the
// tree rebuilds. Only the two rows whose hover changed are built again.
void BM_ListRowBuilderHoverChange(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<list::ListItem> items;
  for (std::size_t i = 0; i < n; ++i) items.push_back({.title = "Meter " + std::to_string(i)});
  WidgetHarness h({.viewport = {400, 600}, .measurer = false});
  const auto id = h.mount(list::ListView(list::StaticItems{std::move(items)})
                              .with_item_height(36)
                              .with_row_builder(list::make_row_builder(
                                  [](const list::ListItem& item, std::uint64_t, bool, bool hovered) {
                                    return share_widget(basic::Text(hovered ? "> " + item.title : item.title));
                                  })));
  h.frame();
  auto& element = h.element<list::ListViewElement>(id);
  // The rows built by the first frame are subtracted at the end, leaving those built by hover
  // changes.
  const std::uint64_t built_before = element.rows_built();
  float y = 10;
  for (auto _ : state) {
    // Rows are 36 px high, so y = 10 is in the first and y = 46 in the second; every move
    // therefore crosses a row edge.
    y = y == 10 ? 46 : 10;
    h.send({InputEvent::MouseMove{{20, y}}});
    h.tree.apply_signal_changes();
  }
  state.counters["rows_built"] = benchmark::Counter(static_cast<double>(element.rows_built() - built_before),
                                                    benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ListRowBuilderHoverChange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
