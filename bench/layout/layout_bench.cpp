#include <benchmark/benchmark.h>

#include <memory>
#include <typeinfo>

#include "qelt2/perf/counters.h"
#include "qelt2/widget/element_base.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace {

using qelt2::widget::DIRTY_LAYOUT;
using qelt2::NodeId;
using qelt2::widget::tree::WidgetTree;
namespace layout = qelt2::widget::tree::layout;
namespace hint = layout::hint;

class BenchElement : public qelt2::widget::ElementBase {
 public:
  BenchElement(layout::LayoutHint hint, layout::Size own) : hint_(hint), own_(own) {}
  void update(const qelt2::widget::Widget&, qelt2::widget::UpdateCtx&) override {}
  Size measure(const Constraints&) override {
    ++measures;
    return store_size(own_);
  }
  std::string_view type_name() const override { return "Bench"; }
  layout::LayoutHint layout_hint() const override { return hint_; }
  static inline std::size_t measures = 0;

 private:
  layout::LayoutHint hint_;
  layout::Size own_;
};

NodeId add(WidgetTree& tree, layout::LayoutHint hint, std::optional<NodeId> parent, layout::Size own = {}) {
  return tree.insert(std::make_unique<BenchElement>(hint, own), parent, typeid(BenchElement), {});
}

// 1 + `columns` columns of 10 rows of 9 labels: 100 columns make 10 101 nodes, 1000 make
// 101 001. Gives the last label.
NodeId build_columns(WidgetTree& tree, int columns) {
  const NodeId root = add(tree, hint::Column{.gap = 4, .expand = true}, std::nullopt);
  NodeId last = root;
  for (int c = 0; c < columns; ++c) {
    const NodeId column = add(tree, hint::Column{.gap = 2, .padding_left = 4}, root);
    for (int r = 0; r < 10; ++r) {
      const NodeId row = add(tree, hint::Row{.gap = 6, .cross_align = layout::CrossAlign::Center}, column);
      for (int l = 0; l < 9; ++l) last = add(tree, hint::Center{}, row, {40, 16});
    }
  }
  return last;
}

layout::Constraints window(float w, float h) { return {w, h, 0, w, 0, h}; }

constexpr int COLUMNS_10K = 100;
constexpr int COLUMNS_100K = 1000;

void layout_full(benchmark::State& state, int columns) {
  WidgetTree tree;
  build_columns(tree, columns);
  const NodeId top = *tree.root();
  float h = 800;
  for (auto _ : state) {
    h = h == 800 ? 801 : 800;  // a new root key empties every entry
    benchmark::DoNotOptimize(tree.layout(top, window(1280, h)));
  }
}

// Every pass after the first finds nothing to do; the counter shows that nothing is measured.
void layout_clean(benchmark::State& state, int columns) {
  WidgetTree tree;
  build_columns(tree, columns);
  tree.layout(*tree.root(), window(1280, 800));
  BenchElement::measures = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tree.layout(*tree.root(), window(1280, 800)));
  state.counters["element_measures"] = static_cast<double>(BenchElement::measures);
}

// The leaf and its three ancestors are measured again (a row's element twice): 5 element
// measures a pass.
void layout_dirty_leaf(benchmark::State& state, int columns) {
  WidgetTree tree;
  const NodeId leaf = build_columns(tree, columns);
  tree.layout(*tree.root(), window(1280, 800));
  std::size_t measured = 0;
  for (auto _ : state) {
    tree.element(leaf)->mark_dirty(DIRTY_LAYOUT);
    BenchElement::measures = 0;
    benchmark::DoNotOptimize(tree.layout(*tree.root(), window(1280, 800)));
    measured = BenchElement::measures;
  }
  state.counters["element_measures"] = static_cast<double>(measured);
}

void layout_resize(benchmark::State& state, int columns) {
  WidgetTree tree;
  build_columns(tree, columns);
  float w = 1280;
  for (auto _ : state) {
    w = w >= 1600 ? 1024 : w + 7;
    benchmark::DoNotOptimize(tree.layout(*tree.root(), window(w, 800)));
  }
}

void BM_Layout10kFull(benchmark::State& state) { layout_full(state, COLUMNS_10K); }
void BM_Layout100kFull(benchmark::State& state) { layout_full(state, COLUMNS_100K); }
void BM_Layout10kClean(benchmark::State& state) { layout_clean(state, COLUMNS_10K); }
void BM_Layout100kClean(benchmark::State& state) { layout_clean(state, COLUMNS_100K); }
void BM_Layout10kDirtyLeaf(benchmark::State& state) { layout_dirty_leaf(state, COLUMNS_10K); }
void BM_Layout100kDirtyLeaf(benchmark::State& state) { layout_dirty_leaf(state, COLUMNS_100K); }
void BM_Layout10kResize(benchmark::State& state) { layout_resize(state, COLUMNS_10K); }
void BM_Layout100kResize(benchmark::State& state) { layout_resize(state, COLUMNS_100K); }
// Each size beside the other: 10k then 100k for every kind of pass.
BENCHMARK(BM_Layout10kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout100kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout10kClean)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout100kClean)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout10kDirtyLeaf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout100kDirtyLeaf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout10kResize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout100kResize)->Unit(benchmark::kMillisecond);

// A scroll view over a column of 10 000 rows, 20 high, in a 600-high window: after one row
// changes, only the rows near the viewport are measured again.
void BM_ScrolledColumnOneRowChange(benchmark::State& state) {
  WidgetTree tree;
  const NodeId scroll = add(tree, hint::Scroll{.unbounded_height = true}, std::nullopt);
  const NodeId column = add(tree, hint::Column{}, scroll);
  NodeId changed = 0;
  for (int i = 0; i < 10000; ++i) {
    const NodeId row = add(tree, hint::Center{}, column, {300, 20});
    if (i == 10) changed = row;
  }
  tree.layout(scroll, window(800, 600));
  std::size_t measured = 0;
  std::uint64_t visits = 0;
  for (auto _ : state) {
    tree.element(changed)->mark_dirty(DIRTY_LAYOUT);
    BenchElement::measures = 0;
    qelt2::perf::reset();
    benchmark::DoNotOptimize(tree.layout(scroll, window(800, 600)));
    measured = BenchElement::measures;
    visits = qelt2::perf::value(qelt2::perf::Counter::measure_visits);
  }
  // Element measures: the changed row, the column's and the scroll view's own.
  state.counters["element_measures"] = static_cast<double>(measured);
  state.counters["viewport_rows"] = 600.0 / 20.0;
  // Rows the pass visited (cache hits included); counted only under QELT_PROFILE.
  if (qelt2::perf::enabled()) state.counters["measure_visits"] = static_cast<double>(visits);
}
BENCHMARK(BM_ScrolledColumnOneRowChange)->Unit(benchmark::kMicrosecond);

}  // namespace
