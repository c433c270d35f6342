#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/support/allocation_counter.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/testing/counting_measurer.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/visual/chip.h"
#include "qelt2/widgets/visual/divider.h"
#include "qelt2/widgets/visual/progress_bar.h"

namespace {

using namespace qelt2::widgets;
using qelt2::widgets::basic::Text;
using qelt2::widgets::basic::TextElement;
namespace wt = qelt2::widgets::testing;
using wt::HarnessOptions;
using wt::WidgetHarness;

std::string paragraph(std::size_t chars) {
  const std::string words = "meter reading of the heat counter in flat twelve ";
  std::string out;
  while (out.size() < chars) out += words;
  out.resize(chars);
  return out;
}

// Wrapping a paragraph into a 300 px column: one call per line piece, then one per character
// of each piece wider than the line.
void BM_TextWrap(benchmark::State& state) {
  WidgetHarness h;
  auto counting = std::make_shared<wt::CountingMeasurer>(h.tree.services().text_measurer);
  auto services = h.tree.services();
  services.text_measurer = counting;
  h.tree.set_services(std::move(services));
  h.mount(Text(paragraph(static_cast<std::size_t>(state.range(0)))));
  auto& text = h.element<TextElement>("Text");
  const qelt2::widget::tree::layout::Constraints column{300, INFINITY, 0, 300, 0, INFINITY};
  counting->calls = 0;
  for (auto _ : state) benchmark::DoNotOptimize(text.measure(column));
  state.counters["measurer_calls"] =
      benchmark::Counter(static_cast<double>(counting->calls), benchmark::Counter::kAvgIterations);
  state.counters["lines"] = text.measure(column).height / (16 * 1.3f);
}
BENCHMARK(BM_TextWrap)->Arg(1000)->Arg(10000);

void BM_UnstyledDecoratedBoxPaint(benchmark::State& state) {
  WidgetHarness h;
  h.mount(containers::DecoratedBox());
  h.frame();
  for (auto _ : state) {
    h.list.clear();
    h.tree.build_display_list(*h.tree.root(), h.list, {0, 0, 400, 300});
  }
  state.counters["commands"] = static_cast<double>(h.list.commands().size());
}
BENCHMARK(BM_UnstyledDecoratedBoxPaint);

constexpr std::string_view kPageSheet = R"(
.page { padding-left: 16; padding-top: 16; gap: 4; }
.name { font-size: 14; color: #111827; }
.card { padding-left: 8; background-color: #ffffff; border-width: 1; border-color: #e5e7eb; border-radius: 6; }
ProgressBar { width: 120; }
)";

// The label bound to the signal; one value handed to every build of the page keeps its closure.
containers::Reactive bound_label(const qelt2::signal::Signal<int>& bound) {
  return containers::Reactive::of([bound] {
    return styled(Text("heat meter reading " + std::to_string(bound.get()) + " in the boiler room")).class_("name");
  });
}

// 400 rows of five widgets (a box, a label, a chip, a bar, a divider): 2,000 widgets, one
// label bound to a signal. The labels are longer than a string keeps inline, so a copy of one
// would allocate.
containers::Column page(const containers::Reactive& label) {
  containers::Column column = containers::Column().class_("page");
  for (int i = 0; i < 400; ++i) {
    containers::Row row = containers::Row().with_gap(8);
    if (i == 0) {
      row.child(label);
    } else {
      row.child(styled(Text("heat meter " + std::to_string(i) + " in the boiler room")).class_("name"));
    }
    row.child(visual::Chip("flat " + std::to_string(i % 40)));
    row.child(visual::ProgressBar(static_cast<float>(i % 100) / 100.0f));
    column.child(styled(containers::DecoratedBox().child(std::move(row))).class_("card"));
    column.child(visual::Divider());
  }
  return column;
}

void BM_PageOf2000FirstBuild(benchmark::State& state) {
  const qelt2::signal::Signal<int> bound(0);
  const auto atlas = wt::pinned_font_atlas();
  for (auto _ : state) {
    auto h = std::make_unique<WidgetHarness>(HarnessOptions{.sheet = kPageSheet, .viewport = {1280, 800}, .atlas = atlas});
    h->mount(page(bound_label(bound)));
    h->frame();
    benchmark::DoNotOptimize(h->list.commands().size());
    state.PauseTiming();
    state.counters["nodes"] = static_cast<double>(h->tree.nodes().live_count());
    h.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PageOf2000FirstBuild)->Unit(benchmark::kMillisecond);

// One paint into the list kept from the last frame; what it allocated.
long counted_paint(WidgetHarness& h) {
  const long before = bench::allocation_count();
  h.paint();
  const long allocations = bench::allocation_count() - before;
  benchmark::DoNotOptimize(h.list.commands().size());
  return allocations;
}

void report_paint(benchmark::State& state, const WidgetHarness& h, long allocations) {
  state.counters["paint_allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["commands"] = static_cast<double>(h.list.commands().size());
}

// A frame where nothing changed: the paint alone, into the list kept from the last frame.
void BM_PageOf2000PaintUnchanged(benchmark::State& state) {
  const qelt2::signal::Signal<int> bound(0);
  WidgetHarness h(HarnessOptions{.sheet = kPageSheet, .viewport = {1280, 800}});
  h.mount(page(bound_label(bound)));
  h.frame();
  h.paint();
  long allocations = 0;
  for (auto _ : state) allocations += counted_paint(h);
  report_paint(state, h, allocations);
}
BENCHMARK(BM_PageOf2000PaintUnchanged)->Unit(benchmark::kMicrosecond);

// The whole frame after the bound label changed; its paint's allocations are counted apart.
void BM_PageOf2000FrameAfterOneTextChange(benchmark::State& state) {
  const qelt2::signal::Signal<int> bound(0);
  WidgetHarness h(HarnessOptions{.sheet = kPageSheet, .viewport = {1280, 800}});
  h.mount(page(bound_label(bound)));
  h.frame();
  h.frame();
  int value = 0;
  long allocations = 0;
  for (auto _ : state) {
    bound.set(++value);
    h.settle();
    allocations += counted_paint(h);
  }
  report_paint(state, h, allocations);
}
BENCHMARK(BM_PageOf2000FrameAfterOneTextChange)->Unit(benchmark::kMicrosecond);

// The page handed over again with the same values, as a parent's rebuild hands it: every
// node is updated in place, and none is measured again.
void BM_PageOf2000RebuiltUnchanged(benchmark::State& state) {
  const qelt2::signal::Signal<int> bound(0);
  const containers::Reactive label = bound_label(bound);
  WidgetHarness h(HarnessOptions{.sheet = kPageSheet, .viewport = {1280, 800}});
  h.mount(page(label));
  h.frame();
  std::size_t measured = 0;
  for (auto _ : state) {
    const std::uint64_t pass = h.tree.layout_state().pass;
    h.update(page(label));
    h.settle();
    if (h.tree.layout_state().pass != pass) measured += h.tree.layout_state().measured.size();
  }
  state.counters["measured_nodes"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PageOf2000RebuiltUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
