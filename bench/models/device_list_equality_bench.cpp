// A refreshed device list compared with the stored one before a signal write. Target: two
// equal lists of 5,000 devices in at most 5 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvel_nuv/json/document.h"
#include "orvel_nuv/models/device.h"

namespace {

std::vector<orvel_nuv::models::Device> device_list() {
  std::string text = "[";
  for (int d = 0; d < 5000; ++d) {
    if (d) text += ',';
    // Devices differ only in id, name, host and serial number. The host's third part is d % 250,
    // so it stays within 0 to 249 while hosts repeat; the id is distinct for each device.
    text += R"({"id":"67e55044-10b1-426f-9247-)" + std::to_string(100000000000 + d) + R"(","name":"Прибор №)" +
            std::to_string(d) + R"(","device_type":"tv7","resource_type":"heating",)"
            R"("connection":{"client":{"host":"10.0.)" + std::to_string(d % 250) + R"(.1","port":502}},)"
            R"("modbus_address":1,"serial_number":"SN)" + std::to_string(d) + R"(","location":null,"enabled":true,)"
            R"("created_at":"2024-05-01T10:00:00Z","updated_at":"2024-05-01T10:00:00Z",)"
            R"("metadata":{"house":"12","floor":3,"meter":{"dn":50,"verified":"2023-01-01"}}})";
  }
  text += "]";
  return *orvel_nuv::json::from_text<std::vector<orvel_nuv::models::Device>>(text);
}

void BM_EqualDeviceLists5k(benchmark::State& state) {
  // The two lists come from separate parses, so the comparison works on separately built devices.
  // Equal lists are the costly case: a vector comparison stops at the first difference, and here
  // it has to go through all 5,000 elements.
  const auto stored = device_list();
  const auto refreshed = device_list();
  for (auto _ : state) {
    const bool equal = stored == refreshed;
    if (!equal) state.SkipWithError("lists differ");
    benchmark::DoNotOptimize(equal);
  }
}
BENCHMARK(BM_EqualDeviceLists5k)->Unit(benchmark::kMillisecond);

}  // namespace
