#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

#include "orvel_nuv/i18n/param_names.h"
#include "orvel_nuv/i18n/translate.h"

// Counts heap allocations so the lookups below can show that they make none.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using orvel_nuv::i18n::Language;

constexpr std::array<std::string_view, 8> KEYS = {
    "btn.save", "readings.no_data", "theme.color.sidebar_active_text", "meta.apartment",
    "page.dashboard", "no.such.key", "settings.rebuild_archive_status_desc", "unit.mb"};

template <typename Lookup>
void run_lookups(benchmark::State& state, Lookup lookup) {
  std::size_t i = 0;
  long before = allocations.load();
  for (auto _ : state) {
    auto lang = static_cast<Language>(i % 3);
    benchmark::DoNotOptimize(lookup(KEYS[i % KEYS.size()], lang));
    ++i;
  }
  state.counters["allocations"] = static_cast<double>(allocations.load() - before);
}

void BM_Translate(benchmark::State& state) { run_lookups(state, orvel_nuv::i18n::translate); }
BENCHMARK(BM_Translate);

void BM_ParamDisplayName(benchmark::State& state) {
  run_lookups(state, orvel_nuv::i18n::param_display_name);
}
BENCHMARK(BM_ParamDisplayName);

}  // namespace
