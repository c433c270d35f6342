// The devices page's list derivation. Targets: one search keystroke over 10,000 devices with 60
// metadata keys each (filter, search, sort and the host and port options) in at most 8 ms;
// sorting 100,000 devices in at most 50 ms in every order.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/devices/sample_devices.h"
#include "orvel_nuv/pages/devices/list/device_filter.h"
#include "orvel_nuv/pages/devices/list/device_sort.h"

namespace {

using namespace orvel_nuv;
using bench_devices::DeviceList;
using bench_devices::device_list;

// The device list index is made when the list changes, not per keystroke.
void BM_SearchKeystroke10k(benchmark::State& state) {
  const DeviceList list = device_list(10'000, 60);
  const pages::devices::DeviceListIndex index(list.devices);
  config::DeviceFilters filters;
  filters.sort_order = config::DeviceSortOrder::ReadingComplete;
  const char* search = state.range(0) ? "котельная №1" : "нет такого";
  for (auto _ : state) {
    auto positions = pages::devices::filter_devices(index, list.devices, filters, search, list.statuses);
    pages::devices::sort_devices(positions, list.devices, filters.sort_order, list.statuses);
    auto hosts = pages::devices::string_options(index.host_options());
    auto ports = pages::devices::number_options(index.port_options());
    benchmark::DoNotOptimize(positions);
    benchmark::DoNotOptimize(hosts);
    benchmark::DoNotOptimize(ports);
  }
}
BENCHMARK(BM_SearchKeystroke10k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DeviceListIndex10k(benchmark::State& state) {
  const DeviceList list = device_list(10'000, 60);
  for (auto _ : state) {
    pages::devices::DeviceListIndex index(list.devices);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_DeviceListIndex10k)->Unit(benchmark::kMillisecond);

// Without the index every device's metadata is read again: a miss reads every searched text.
void BM_SearchWithoutIndex10k(benchmark::State& state) {
  const DeviceList list = device_list(10'000, 60);
  for (auto _ : state) {
    auto positions = pages::devices::filter_devices(list.devices, {}, "нет такого", list.statuses);
    benchmark::DoNotOptimize(positions);
  }
}
BENCHMARK(BM_SearchWithoutIndex10k)->Unit(benchmark::kMillisecond);

void BM_Sort100k(benchmark::State& state) {
  const DeviceList list = device_list(100'000, 6);
  std::vector<std::size_t> all(list.devices.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  const auto order = static_cast<config::DeviceSortOrder>(state.range(0));
  for (auto _ : state) {
    auto positions = all;
    pages::devices::sort_devices(positions, list.devices, order, list.statuses);
    benchmark::DoNotOptimize(positions);
  }
}
BENCHMARK(BM_Sort100k)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
