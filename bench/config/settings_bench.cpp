/*
 * Times writing the settings as JSON, reading them back and saving them to disk, all with the same
 * made-up configuration. The two JSON benchmarks hand tokens through unchanged, so sealing is not
 * in their figures; the save uses a real key file.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "orvel_nuv/config/config.h"
#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/config/settings_json.h"

namespace {

using namespace orvel_nuv::config;

// A well-used configuration: ten servers with two logged-in accounts each, a few themes.
Settings busy_settings() {
  Settings s;
  // Both logins of a round share one address, so ten rounds give ten servers and twenty accounts,
  // each with a token of 200 characters.
  for (int i = 0; i < 10; ++i) {
    auto url = "http://10.0.0." + std::to_string(i) + ":20070";
    s.remember_login(url, std::string(200, 't'), "operator", "Operator");
    s.remember_login(url, std::string(200, 'u'), "admin", std::nullopt);
  }
  for (int i = 0; i < 5; ++i) {
    NamedTheme theme{"theme-" + std::to_string(i), "Theme", false, {"dark", {}}, {}};
    // Five themes with 40 colours each add 200 colour entries to the JSON.
    for (int c = 0; c < 40; ++c) theme.theme.colors["role-" + std::to_string(c)] = "#1F2937";
    s.saved_themes.push_back(theme);
  }
  return s;
}

void BM_SettingsToJson(benchmark::State& state) {
  auto settings = busy_settings();
  auto same = [](const std::string& token) { return token; };
  for (auto _ : state) benchmark::DoNotOptimize(settings_to_json(settings, same));
}
BENCHMARK(BM_SettingsToJson);

void BM_SettingsFromJson(benchmark::State& state) {
  auto text = settings_to_json(busy_settings(), [](const std::string& token) { return token; });
  for (auto _ : state) benchmark::DoNotOptimize(settings_from_json(text));
}
BENCHMARK(BM_SettingsFromJson);

// One change's save: tokens sealed, written through a temporary file, flushed and renamed.
void BM_SaveWholeFile(benchmark::State& state) {
  // `mkdtemp` writes the final name over the six X characters, so the pattern must be a mutable
  // string. Each run gets its own directory, which holds both the key and the settings.
  std::string pattern = (std::filesystem::temp_directory_path() / "orvel-bench-XXXXXX").string();
  std::filesystem::path dir = ::mkdtemp(pattern.data());
  FileKeyStore keys(dir / "token.key");
  ConfigFile file{dir / "config.json", &keys};
  auto settings = busy_settings();
  for (auto _ : state) {
    if (!save(settings, file)) state.SkipWithError("save failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveWholeFile)->Unit(benchmark::kMicrosecond);

}  // namespace
