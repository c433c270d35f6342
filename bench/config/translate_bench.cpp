/*
 * Times the lookup of translated texts and of parameter names, and counts the allocations made
 * meanwhile. Both benchmarks run the same loop over the same keys.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "bench/support/allocation_counter.h"
#include "orvel_nuv/i18n/param_names.h"
#include "orvel_nuv/i18n/translate.h"

namespace {

using orvel_nuv::i18n::Language;

constexpr std::array<std::string_view, 8> KEYS = {
    "btn.save", "readings.no_data", "theme.color.sidebar_active_text", "meta.apartment",
    "page.dashboard", "no.such.key", "settings.rebuild_archive_status_desc", "unit.mb"};

template <typename Lookup>
void run_lookups(benchmark::State& state, Lookup lookup) {
  std::size_t i = 0;
  long before = bench::allocation_count();
  for (auto _ : state) {
    // Three languages and eight keys have no common factor, so 24 lookups cover every pair: `i` =
    // 9 takes the second key in the first language.
    auto lang = static_cast<Language>(i % 3);
    benchmark::DoNotOptimize(lookup(KEYS[i % KEYS.size()], lang));
    ++i;
  }
  // The sum over the whole run, not a figure per lookup.
  state.counters["allocations"] = static_cast<double>(bench::allocation_count() - before);
}

void BM_Translate(benchmark::State& state) { run_lookups(state, orvel_nuv::i18n::translate); }
BENCHMARK(BM_Translate);

void BM_ParamDisplayName(benchmark::State& state) {
  run_lookups(state, orvel_nuv::i18n::param_display_name);
}
BENCHMARK(BM_ParamDisplayName);

}  // namespace
