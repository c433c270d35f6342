// The readings exports of a long table: 3,660 rows of 30 parameters. Targets: XLSX in at most
// 400 ms, CSV in at most 60 ms, PDF in at most 1.5 s, and for each a peak of memory (the rise of
// the resident size of a child that writes the file once) of at most 5 times the file it writes:
// the counters `file_mib`, `peak_mib` and `peak_per_file`.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/child_peak_memory.h"
#include "orvel_nuv/reports/csv_export.h"
#include "orvel_nuv/reports/pdf_report.h"
#include "orvel_nuv/reports/xlsx_export.h"

namespace {

using namespace orvel_nuv;
using reports::ReadingsData;
using reports::ReadingsReportInfo;

constexpr std::size_t ROWS = 3660;
constexpr std::size_t PARAMETERS = 30;

// Texts as the table shows them: decimal commas, with an override note and an empty cell now
// and then.
ReadingsData long_table() {
  ReadingsData data;
  for (std::size_t p = 0; p < PARAMETERS; ++p) data.columns.push_back({"param_" + std::to_string(p), "Гкал"});
  data.rows.reserve(ROWS);
  for (std::size_t r = 0; r < ROWS; ++r) {
    reports::ReadingsRow row;
    row.date = std::to_string(1 + r % 28) + ".12.2026 " + std::to_string(r % 24) + ":00";
    for (std::size_t p = 0; p < PARAMETERS; ++p) {
      const std::size_t v = (r * 31 + p * 17) % 500000;
      if (v % 97 == 0) row.cells.push_back("поверка");
      else if (v % 89 == 0) row.cells.emplace_back();
      else row.cells.push_back(std::to_string(v / 1000) + "," + std::to_string(v % 1000));
    }
    data.rows.push_back(std::move(row));
  }
  data.totals.assign(PARAMETERS, "123456,789");
  return data;
}

const ReadingsReportInfo INFO{"Показания — Узел-7", "Узел-7", "SN-42", "01.01.2026 — 31.12.2026", "Часовые"};

template <auto Export>
void run(benchmark::State& state) {
  const ReadingsData data = long_table();
  // A writer's library and faces load at its first file, once per program: outside the measure.
  benchmark::DoNotOptimize(Export(ReadingsData{}, INFO, i18n::Language::Ru));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto file = Export(data, INFO, i18n::Language::Ru);
    if (!file) return state.SkipWithError(file.error().c_str());
    bytes = file->size();
    benchmark::DoNotOptimize(file);
  }
  const auto peak = bench::peak_in_child([&] {
    auto file = Export(data, INFO, i18n::Language::Ru);
    return file ? file->size() : 0;
  });
  if (!peak) return state.SkipWithError("the peak memory could not be measured");
  constexpr double MIB = 1024.0 * 1024.0;
  state.counters["file_mib"] = static_cast<double>(bytes) / MIB;
  state.counters["peak_mib"] = peak->growth_bytes / MIB;
  state.counters["peak_per_file"] = peak->growth_bytes / static_cast<double>(peak->result);
}

void BM_ExportXlsx(benchmark::State& state) { run<reports::export_xlsx>(state); }
void BM_ExportCsv(benchmark::State& state) { run<reports::export_csv>(state); }
void BM_ExportPdf(benchmark::State& state) { run<reports::export_pdf>(state); }
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
