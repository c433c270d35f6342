/*
 * Times formatting a double for display and parsing one from text; the formatted value grows at
 * each step, so its digits keep changing.
 */
#include <benchmark/benchmark.h>

#include "qelt2/core/number_format.h"
#include "qelt2/core/number_parse.h"

namespace {

void BM_DisplayF64(benchmark::State& state) {
  double value = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qelt2::display_f64(value));
    value += 0.001;
  }
}
BENCHMARK(BM_DisplayF64);

void BM_ParseF64(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qelt2::parse_f64("12345.6789e-2"));
}
BENCHMARK(BM_ParseF64);

}  // namespace
