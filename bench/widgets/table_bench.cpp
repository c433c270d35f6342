#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "qelt2/widgets/table/table_view.h"
#include "qelt2/widgets/table/testing/table_harness.h"

namespace {

using namespace qelt2::widgets::table;
using qelt2::widgets::table::testing::fixed_columns;
using qelt2::widgets::table::testing::numbered_rows;
using qelt2::widgets::table::testing::TableHarness;

// 40 rows of 24 px under a 44 px header, 10 columns of 100 px.
constexpr qelt2::widget::tree::layout::Size kViewport{1000, 44 + 40 * 24};

TableView sized(TableView table) { return std::move(table).with_row_height(24); }

void paint_once(TableHarness& h) {
  h.list.clear();
  h.list.set_viewport(kViewport.width, kViewport.height);
  h.tree.build_display_list(*h.tree.root(), h.list, {0, 0, kViewport.width, kViewport.height});
}

// A million rows from a row function: each frame scrolls a page on and paints; only the rows
// in view plus the overscan are ever fetched.
void BM_TableProviderScrollAndPaint(benchmark::State& state) {
  std::uint64_t fetched = 0;
  const auto fetch = [&fetched](std::uint64_t row) {
    ++fetched;
    TableRow cells;
    for (int c = 0; c < 10; ++c) cells.push_back(fmt::format("{}:{}", row, c));
    return cells;
  };
  TableHarness h({.viewport = kViewport, .measurer = false});
  h.mount(sized(TableView(fixed_columns(10, 100), provider_rows(1'000'000, fetch))));
  h.frame();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    h.wheel(frames % 2000 < 1000 ? -960.0f : 960.0f, 500, 500);
    paint_once(h);
    ++frames;
  }
  state.counters["fetched_per_frame"] =
      benchmark::Counter(static_cast<double>(fetched), benchmark::Counter::kAvgIterations);
  state.counters["cached_rows"] = static_cast<double>(h.element<TableViewElement>("TableView").row_cache().size());
}
BENCHMARK(BM_TableProviderScrollAndPaint);

// The paint of 40 visible rows of 10 cells.
void BM_TablePaintVisibleCells(benchmark::State& state) {
  TableHarness h({.viewport = kViewport, .measurer = false});
  h.mount(sized(TableView(fixed_columns(10, 100), static_rows(numbered_rows(1000, 10))).with_overscan(0)));
  h.frame();
  for (auto _ : state) {
    paint_once(h);
    benchmark::DoNotOptimize(h.list.commands().size());
  }
}
BENCHMARK(BM_TablePaintVisibleCells)->Unit(benchmark::kMicrosecond);

// Updates with 100,000 rows of 10 cells equal to the last ones but in another list: compared
// cell by cell, so the table keeps what it built.
void BM_TableUpdateStaticRows(benchmark::State& state) {
  const std::vector<TableRow> rows = numbered_rows(100'000, 10);
  TableHarness h({.viewport = kViewport, .measurer = false});
  h.mount(sized(TableView(fixed_columns(10, 100), static_rows(rows))));
  h.frame();
  const TableView lists[] = {sized(TableView(fixed_columns(10, 100), static_rows(rows))),
                             sized(TableView(fixed_columns(10, 100), static_rows(rows)))};
  std::size_t i = 0;
  for (auto _ : state) h.update(lists[i++ % 2]);
}
BENCHMARK(BM_TableUpdateStaticRows)->Unit(benchmark::kMillisecond);

}  // namespace
