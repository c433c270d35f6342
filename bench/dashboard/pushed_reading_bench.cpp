// The dashboard on screen when a reading is pushed. Target: with 5,000 devices and 1,000
// facilities, updating the cards, the map markers and the three event lists in at most 5 ms of
// CPU time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/pages/dashboard/dashboard_page.h"

namespace {

using namespace orvel_nuv;

constexpr std::uint32_t DEVICES = 5000;
constexpr std::uint32_t FACILITIES = 1000;

// Writes `n` into the last four bytes, highest byte first, so different numbers give different
// ids: 258 ends in 0, 0, 1, 2.
json::Uuid id_of(std::uint32_t n) {
  json::Uuid id;
  for (int b = 0; b < 4; ++b) id.bytes[12 + b] = static_cast<std::uint8_t>(n >> (24 - 8 * b));
  id.bytes[0] = 0x5a;
  return id;
}

std::vector<models::Device> devices() {
  std::vector<models::Device> list;
  for (std::uint32_t n = 0; n < DEVICES; ++n) {
    models::Device d;
    d.id = id_of(n);
    d.name = "Котельная №" + std::to_string(n);
    d.location = "ул. Абая, " + std::to_string(n % 300);
    d.resource_type = static_cast<models::ResourceType>(n % 5);
    list.push_back(std::move(d));
  }
  return list;
}

std::vector<models::Facility> facilities() {
  std::vector<models::Facility> list;
  for (std::uint32_t f = 0; f < FACILITIES; ++f) {
    models::Facility facility;
    // Forty facilities share a longitude before it moves on, so 1,000 of them fill a grid of 40 by
    // 25. Number 41 lies at 43.202, 76.902.
    facility.lat = 43.2 + static_cast<double>(f % 40) * 0.002;
    facility.lng = 76.9 + static_cast<double>(f / 40) * 0.002;
    // Facility 999 links devices 4995 to 4999, so every device belongs to exactly one facility.
    // This holds only while `DEVICES` is five times `FACILITIES`.
    for (std::uint32_t d = f * 5; d < f * 5 + 5; ++d) facility.linked_device_ids.push_back(id_of(d));
    list.push_back(std::move(facility));
  }
  return list;
}

models::Reading reading_of(std::uint32_t n, bool ok) {
  models::Reading r;
  // The remainder keeps the id among the devices made above, whatever number the caller passes.
  r.device_id = id_of(n % DEVICES);
  r.timestamp = json::now();
  r.status.kind = ok ? models::PollStatus::Kind::Ok : models::PollStatus::Kind::Timeout;
  models::RegisterValue value;
  value.name = "heat_supply_ta1";
  value.value = 1532.118 + n;
  value.unit = "Гкал";
  r.values.push_back(std::move(value));
  return r;
}

void BM_DashboardPushedReading(benchmark::State& state) {
  components::testing::FrameHarness f;
  f.app.devices.set(models::share_list(devices()));
  f.app.facilities.set(models::share_list(facilities()));
  std::vector<models::Reading> recent;
  // Twenty readings fill the list before timing; those at 0, 4, 8, 12 and 16 are timeouts.
  for (std::uint32_t n = 0; n < 20; ++n) recent.push_back(reading_of(n * 37, n % 4 != 0));
  f.app.recent_readings.set(recent);
  f.h.mount(*pages::dashboard::dashboard_page());
  // Drawn before the loop so that the first layout and paint of the page are not counted.
  f.h.frame();
  f.h.frame();
  std::uint32_t n = 0;
  for (auto _ : state) {
    f.app.recent_readings.update([&](std::vector<models::Reading>& list) {
      ++n;
      // 101 shares no factor with 5,000, so a device comes up again only after 5,000 pushes. Every
      // third push is a timeout.
      list.insert(list.begin(), reading_of(n * 101, n % 3 != 0));
      // Drops the oldest reading after the insert, so the list stays at 20 and each iteration has
      // the same amount of work.
      list.resize(20);
    });
    f.h.frame();
  }
}
BENCHMARK(BM_DashboardPushedReading)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
