// The devices page over 10,000 devices, from a signal change to the frame's display list in a
// window's content area. Targets: a search keystroke (the cards in sight) at most 8 ms CPU;
// switching between cards and table at most 16 ms, also while every save of the settings takes
// 200 ms on a slow disk (real time, as the disk's wait is not CPU).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "bench/devices/sample_devices.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/pages/devices/devices_page.h"
#include "qelt2/context_provider.h"

namespace {

using namespace orvel_nuv;

// A store whose every save waits as long as a slow disk's sync.
std::shared_ptr<config::SharedSettings> slow_disk_store() {
  return std::make_shared<config::SharedSettings>(config::Settings{}, config::ConfigFile{},
                                                  [](const config::Settings&) -> config::SaveOutcome {
                                                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                                                    return {};
                                                  });
}

struct PageOverDevices {
  explicit PageOverDevices(std::shared_ptr<config::SharedSettings> store = nullptr) {
    if (store) {
      f.app.settings = std::move(store);
      qelt2::provide_context(f.app);
    }
    bench_devices::DeviceList list = bench_devices::device_list(10'000, 60);
    f.app.devices.set(std::make_shared<const std::vector<models::Device>>(std::move(list.devices)));
    f.app.reading_statuses.set(std::move(list.statuses));
    f.h.viewport = {1160, 700};
    f.h.mount(*pages::devices::devices_page());
    f.h.frame();
  }
  components::testing::FrameHarness f;
};

void BM_DevicesPageSearchKeystroke10k(benchmark::State& state) {
  PageOverDevices page;
  const char* searches[] = {"котельная №1", "котельная №12"};
  std::size_t n = 0;
  for (auto _ : state) {
    page.f.app.search_query.set(searches[n++ % 2]);
    page.f.h.frame();
    benchmark::DoNotOptimize(page.f.h.list);
  }
}
BENCHMARK(BM_DevicesPageSearchKeystroke10k)->Unit(benchmark::kMillisecond);

void BM_DevicesPageCardsTableSwitch10k(benchmark::State& state) {
  PageOverDevices page;
  std::size_t mode = 0;
  for (auto _ : state) {
    page.f.app.devices_view_mode.set(mode ^= 1);
    page.f.h.frame();
    benchmark::DoNotOptimize(page.f.h.list);
  }
}
BENCHMARK(BM_DevicesPageCardsTableSwitch10k)->Unit(benchmark::kMillisecond);

void BM_DevicesPageCardsTableSwitchOnASlowDisk10k(benchmark::State& state) {
  PageOverDevices page(slow_disk_store());
  std::size_t mode = 0;
  for (auto _ : state) {
    page.f.app.devices_view_mode.set(mode ^= 1);
    page.f.h.frame();
    benchmark::DoNotOptimize(page.f.h.list);
  }
  page.f.app.settings->flush(std::chrono::seconds(30));
}
BENCHMARK(BM_DevicesPageCardsTableSwitchOnASlowDisk10k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
