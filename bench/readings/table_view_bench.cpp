// The readings table on screen with 3,660 rows of 30 parameters. Targets: scrolling one screen
// at most 4 ms of CPU per frame; the rebuild after a reload at most 16 ms on top of the table
// data build.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/pages/readings/table_content.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"

namespace {

using namespace orvel_nuv;
using pages::readings::ReadingsData;

constexpr std::size_t ROWS = 3660;
constexpr std::size_t PARAMETERS = 30;

std::shared_ptr<const ReadingsData> big_table(std::size_t seed) {
  ReadingsData data;
  for (std::size_t p = 0; p < PARAMETERS; ++p) data.columns.push_back({fmt::format("param_{}", p), "Гкал"});
  data.rows.reserve(ROWS);
  for (std::size_t r = 0; r < ROWS; ++r) {
    pages::readings::ReadingsRow row{fmt::format("{:02}.{:02}.{}", r % 28 + 1, r % 12 + 1, 2016 + r / 336), {}, {}, "OK", {}};
    for (std::size_t p = 0; p < PARAMETERS; ++p) {
      row.cells.push_back(fmt::format("{}.{:02}", (r * 31 + p * 17 + seed) % 5000, p));
      row.overridden.push_back((r + p) % 97 == 0);
    }
    data.rows.push_back(std::move(row));
  }
  data.totals.assign(PARAMETERS, "123456.7");
  data.total_labels.assign(PARAMETERS, "Итого");
  return std::make_shared<const ReadingsData>(std::move(data));
}

// The page body's table, rebuilt from the data signal as a load replaces it.
struct Screen {
  components::testing::FrameHarness f;
  qelt2::signal::Signal<std::shared_ptr<const ReadingsData>> data{big_table(0)};

  Screen() {
    f.h.mount(qelt2::widgets::containers::Column().child(qelt2::widgets::containers::Reactive::of([this] {
      const pages::readings::ReadingEditContext edit{qelt2::signal::Signal<std::uint64_t>(0), f.auth.api, data.get(),
                                                     models::DataKind::Daily, std::nullopt, f.app.notice};
      std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
      auto column = std::make_unique<qelt2::widgets::containers::Column>();
      for (auto& part : pages::readings::readings_table_content(edit, false, i18n::Language::Ru))
        column->child(std::move(part));
      out.push_back(std::move(column));
      return out;
    })));
    f.h.frame();
    f.h.frame();
  }
};

void BM_ReadingsTableScrollOneScreen(benchmark::State& state) {
  Screen screen;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    // Down a screen for a hundred frames, then back up.
    const float delta = frames % 200 < 100 ? -700.0f : 700.0f;
    screen.f.h.send({qelt2::widget::InputEvent::MouseWheel{delta, 0, {300, 400}}});
    screen.f.h.frame();
    ++frames;
  }
}
BENCHMARK(BM_ReadingsTableScrollOneScreen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ReadingsTableRebuildAfterReload(benchmark::State& state) {
  Screen screen;
  const std::shared_ptr<const ReadingsData> tables[] = {big_table(1), big_table(2)};
  std::size_t i = 0;
  for (auto _ : state) {
    screen.data.set(tables[i++ % 2]);
    screen.f.h.frame();
  }
}
BENCHMARK(BM_ReadingsTableRebuildAfterReload)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
