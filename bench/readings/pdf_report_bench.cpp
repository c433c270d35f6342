// The PDF readings report of a decade of daily readings. Targets: 3,660 rows of 30 parameters in
// at most 1.5 s; the memory it takes at its peak at most 5 times the file it writes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "orvel_nuv/reports/pdf_report.h"
#include "orvel_nuv/reports/testing/report_fixture.h"

namespace {

using namespace orvel_nuv::reports;

constexpr std::size_t ROWS = 3660;
constexpr std::size_t PARAMETERS = 30;

// A line of /proc/self/status, in bytes.
double status_bytes(const std::string& key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1)) * 1024;
  return 0;
}

// Resets the peak resident size to the present one.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_ExportPdf(benchmark::State& state) {
  const ReadingsData data = testing::report_data(ROWS, PARAMETERS);
  const ReadingsReportInfo info = testing::report_info();
  // The faces load once per program; the first report pays for it outside the measure.
  benchmark::DoNotOptimize(export_pdf(testing::report_data(1), info, orvel_nuv::i18n::Language::Ru));
  double file = 0, peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reset_peak();
    const double before = status_bytes("VmRSS");
    state.ResumeTiming();
    auto pdf = export_pdf(data, info, orvel_nuv::i18n::Language::Ru);
    state.PauseTiming();
    if (!pdf) state.SkipWithError(pdf.error().c_str());
    file = pdf ? static_cast<double>(pdf->size()) : 0;
    peak = std::max(peak, status_bytes("VmHWM") - before);
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = file;
  state.counters["peak_bytes"] = peak;
  state.counters["peak_per_file"] = file > 0 ? peak / file : 0;
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
