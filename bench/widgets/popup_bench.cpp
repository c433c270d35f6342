/*
 * Times two costs of popups with long lists: filtering labels as the user types, and laying out a
 * dropdown again. The second puts a counting wrapper around the harness's text measurer, so that
 * the calls made per pass can be reported beside the time.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/popup/label_filter.h"
#include "qelt2/widgets/testing/counting_measurer.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace {

using namespace qelt2::widgets;
namespace wt = qelt2::widgets::testing;

std::vector<input::DropdownItem> labels(int count) {
  std::vector<input::DropdownItem> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    // Item 100 ends in "kv. 3", since 100 % 97 = 3.
    out.push_back({n, "Счётчик тепла Карат " + n + " kv. " + std::to_string(i % 97), {}, false});
  }
  return out;
}

// One keystroke of type-ahead over the labels: the target is 5 ms for 10k labels.
void BM_FilterLabelsPerKeystroke(benchmark::State& state) {
  popup::LabelFilter filter;
  filter.set_items(labels(static_cast<int>(state.range(0))));
  // Three growing prefixes, then a query in capitals with a number, while the labels spell the
  // word in mixed case.
  const std::string queries[] = {"к", "ка", "кар", "КАРАТ 12"};
  std::size_t next = 0;
  for (auto _ : state) benchmark::DoNotOptimize(filter.matching(queries[next++ % 4]));
}
BENCHMARK(BM_FilterLabelsPerKeystroke)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A relayout of a window holding a 1,000-item dropdown: its labels are measured once per
// list, not once per layout pass or measure call.
void BM_DropdownRelayout(benchmark::State& state) {
  wt::WidgetHarness h;
  auto counting = std::make_shared<wt::CountingMeasurer>(h.tree.services().text_measurer);
  auto services = h.tree.services();
  services.text_measurer = counting;
  // Installed before the mount, so that the dropdown's measuring goes through the wrapper.
  h.tree.set_services(std::move(services));
  h.mount(containers::Column().child(popup::Dropdown(labels(1000))));
  h.frame();
  auto& dropdown = h.element<popup::DropdownElement>("Dropdown");
  const qelt2::widget::tree::layout::Constraints loose{800, 600, 0, 800, 0, 600};
  // Drops the calls of the first frame, which measures the new list, so the average covers
  // relayouts only.
  counting->calls = 0;
  for (auto _ : state) {
    // Marks the layout as stale on each pass; otherwise the frame could find nothing to lay out.
    dropdown.mark_dirty(qelt2::widget::DIRTY_LAYOUT);
    h.frame();
    benchmark::DoNotOptimize(dropdown.measure(loose));
  }
  state.counters["measurer_calls"] =
      benchmark::Counter(static_cast<double>(counting->calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DropdownRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace
