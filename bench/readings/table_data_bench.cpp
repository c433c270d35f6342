// The readings table data built once per load. Target: 3,660 rows of 30 parameters with 1,000
// overrides in at most 5 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvel_nuv/pages/readings/readings_data.h"

namespace {

using namespace orvel_nuv;

constexpr std::size_t ROWS = 3660;
constexpr std::size_t PARAMETERS = 30;
constexpr std::size_t OVERRIDES = 1000;

struct Input {
  std::vector<models::Reading> readings;
  std::vector<models::ReadingOverride> overrides;
};

// The units repeat every six parameters: parameter 7 gets units[1].
const char* unit_of(std::size_t p) {
  static const char* units[] = {"Гкал", "т", "°C", "м³", "МПа", "кВт·ч"};
  return units[p % std::size(units)];
}

Input input() {
  Input in;
  in.readings.reserve(ROWS);
  const std::chrono::sys_days first = std::chrono::year(2016) / 1 / 1;
  for (std::size_t r = 0; r < ROWS; ++r) {
    models::Reading reading;
    // One reading a day from 1 January 2016 gives every row its own timestamp, the last being 7
    // January 2026.
    reading.timestamp = {first + std::chrono::days(r)};
    for (std::size_t p = 0; p < PARAMETERS; ++p) {
      models::RegisterValue value;
      value.name = "param_" + std::to_string(p);
      // Dividing by 7 gives mostly long fractions: row 1, parameter 2 holds 65 / 7, about 9.2857.
      value.value = static_cast<double>((r * 31 + p * 17) % 5000) / 7.0;
      value.unit = unit_of(p);
      reading.values.push_back(std::move(value));
    }
    in.readings.push_back(std::move(reading));
  }
  for (std::size_t o = 0; o < OVERRIDES; ++o) {
    models::ReadingOverride override_;
    // 7919 shares no factor with 3,660, so the 1,000 overrides fall on different rows, scattered
    // rather than in order: 0, 599, 1198 and so on. Copying the timestamp from a reading makes
    // each override match an existing row.
    override_.timestamp = in.readings[(o * 7919) % ROWS].timestamp;
    override_.param_name = "param_" + std::to_string((o * 13) % PARAMETERS);
    override_.override_value = static_cast<double>(o);
    // One override in ten carries a text besides its number, 100 in all.
    if (o % 10 == 0) override_.override_text = "поверка";
    in.overrides.push_back(std::move(override_));
  }
  return in;
}

void BM_BuildReadingsData(benchmark::State& state) {
  const Input in = input();
  for (auto _ : state)
    benchmark::DoNotOptimize(pages::readings::build_readings_data(in.readings, in.overrides, i18n::Language::Ru));
  // An item is one cell, 109,800 per build.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ROWS * PARAMETERS));
}
BENCHMARK(BM_BuildReadingsData)->Unit(benchmark::kMillisecond);

}  // namespace
