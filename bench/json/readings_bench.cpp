// A readings reply of 10k readings x 20 register values (about 17 MB) read into records with
// full validation, beside the same bytes parsed by nlohmann-json as a reference.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "orvel_nuv/json/document.h"
#include "orvel_nuv/models/reading.h"

namespace {

// Every reading carries all twenty names in this order, the index being `v` in readings_reply().
constexpr const char* PARAMETERS[20] = {
    "mass_flow", "volume_flow", "t_supply",    "t_return",   "t_diff",         "p_supply",   "p_return",
    "heat_energy", "heat_power", "mass_in",   "mass_out",   "volume_in",      "volume_out", "t_cold",
    "operating_time", "error_time", "t_flow_ta2_total", "energy_total", "mass_total", "volume_total"};

// As the server writes it: every field present, absent texts as null.
const std::string& readings_reply() {
  // Built on the first call and shared by all the benchmarks here, which fetch it before their
  // timed loops, so building it is never measured.
  static const std::string text = [] {
    std::string out = "[";
    for (int r = 0; r < 10000; ++r) {
      if (r) out += ',';
      // The offset keeps the last group of the id at twelve digits for every `r`, and the minute
      // runs from 10 to 59, so neither needs zero padding.
      out += R"({"device_id":"67e55044-10b1-426f-9247-)" + std::to_string(100000000000 + r) +
             R"(","timestamp":"2024-05-01T10:)" + std::to_string(10 + r % 50) +
             R"(:00.250+03:00","data_type":"hourly","values":[)";
      for (int v = 0; v < 20; ++v) {
        if (v) out += ',';
        // std::to_string prints a double with six decimals, so the first value reads 1234.567800.
        // The raw value r * 20 + v is different for each of the 200,000 entries.
        out += R"({"name":")" + std::string(PARAMETERS[v]) + R"(","value":)" +
               std::to_string(1234.5678 + r * 0.25 + v) + R"(,"unit":"GJ/h","raw_value":)" +
               std::to_string(r * 20 + v) + R"(,"text_value":null})";
      }
      out += R"(],"status":"ok"})";
    }
    out += "]";
    return out;
  }();
  return text;
}

void BM_ReadingsTypedRead(benchmark::State& state) {
  const std::string& text = readings_reply();
  for (auto _ : state) {
    auto readings = orvel_nuv::json::from_text<std::vector<orvel_nuv::models::Reading>>(text);
    // The count is checked as well as the success, so a read that loses readings cannot pass for a
    // fast one.
    if (!readings || readings->size() != 10000) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(readings);
  }
  // Gives the throughput in bytes per second, which makes the three benchmarks comparable on the
  // same text.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadingsTypedRead)->Unit(benchmark::kMillisecond);

void BM_ReadingsNlohmannParse(benchmark::State& state) {
  const std::string& text = readings_reply();
  for (auto _ : state) {
    // parse() throws on malformed text by default, so there is no result to check here.
    auto document = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadingsNlohmannParse)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The tokenizer alone, for scale.
void BM_ReadingsSkip(benchmark::State& state) {
  const std::string& text = readings_reply();
  for (auto _ : state) {
    // A reader is made anew for each pass so that it starts at the beginning of the text. The
    // whole reply is one array, so a single skip_value() is asked to pass over all of it.
    orvel_nuv::json::Reader reader(text);
    auto ok = reader.skip_value();
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadingsSkip)->Unit(benchmark::kMillisecond);
}  // namespace
