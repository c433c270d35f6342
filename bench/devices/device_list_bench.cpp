// The devices page's list derivation. Targets: one search keystroke over 10,000 devices with 60
// metadata keys each (filter, search, sort and the host and port options) in at most 8 ms;
// sorting 100,000 devices in at most 50 ms in every order.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvel_nuv/pages/devices/device_filter.h"
#include "orvel_nuv/pages/devices/device_sort.h"
#include "orvel_nuv/pages/devices/filter_options.h"

namespace {

using namespace orvel_nuv;

// The passport keys a device of the server carries.
// clang-format off
constexpr std::string_view PASSPORT_KEYS[] = {
    "address", "apartment", "call", "city", "commissioning", "commissioning_date", "communication_device",
    "connection_scheme", "connection_type", "consumer", "contact_persons", "contract_number", "current_frequency",
    "current_measurement_time", "daily_archive", "device_number", "device_status", "dismounted", "district",
    "dtu_hardware_version", "dtu_model", "dtu_note", "dtu_serial_imei", "dtu_software", "dtu_status",
    "exchange_protocol", "gsm_number", "heat_systems", "hourly_archive", "house_number", "input_number",
    "installed", "ip_address", "last_connection", "last_disconnection", "last_verification", "name",
    "network_address", "next_verification", "note", "object_type", "polling_frequency", "port", "report_summer",
    "report_winter", "responsible_persons", "scheme_summer", "scheme_winter", "service_organization",
    "service_provider", "specialization", "status_code", "street", "tech_note", "technician",
    "temperature_schedule", "territory", "type", "version", "warnings"};
// clang-format on

json::Uuid id_of(std::uint32_t n) {
  json::Uuid id;
  for (int b = 0; b < 4; ++b) id.bytes[12 + b] = static_cast<std::uint8_t>(n >> (24 - 8 * b));
  id.bytes[0] = 0x5a;
  return id;
}

json::Number number(std::uint64_t value) {
  json::Number n;
  n.u = value;
  n.f = static_cast<double>(value);
  n.text = std::to_string(value);
  return n;
}

struct DeviceList {
  std::vector<models::Device> devices;
  models::ReadingStatusIndex statuses;
};

DeviceList device_list(std::uint32_t count, std::size_t meta_keys) {
  static const char* streets[] = {"Абая", "Толе би", "Сейфуллина", "Достык", "Розыбакиева"};
  DeviceList list;
  list.devices.reserve(count);
  for (std::uint32_t n = 0; n < count; ++n) {
    models::Device device;
    device.id = id_of(n);
    device.name = "Котельная №" + std::to_string((n * 7919u) % count) + (n % 3 ? " (ТП)" : " Heat");
    device.serial_number = "SN-" + std::to_string(100000 + n);
    if (n % 4 == 0) device.location = "Подвал " + std::to_string(n % 17);
    if (n % 2) {
      device.connection =
          models::ClientConnection{"10.0." + std::to_string(n % 250) + "." + std::to_string(n % 7), 502};
    } else {
      device.connection = models::ServerConnection{static_cast<std::uint16_t>(4000 + n % 300)};
    }
    auto& meta = device.metadata;
    meta["device_number"] = json::Value(number(n));
    meta["consumer"] = json::Value("ТОО Потребитель " + std::to_string(n % 900));
    meta["city"] = json::Value(std::string(n % 2 ? "Алматы" : "Астана"));
    meta["street"] = json::Value(std::string(streets[n % 5]));
    meta["house_number"] = json::Value(std::to_string(n % 120));
    if (n % 3 == 0) meta["ip_address"] = json::Value("192.168." + std::to_string(n % 200) + ".10");
    for (std::size_t k = 0; k < meta_keys; ++k) {
      meta.try_emplace(std::string(PASSPORT_KEYS[k]), "значение " + std::to_string(k));
    }
    list.devices.push_back(std::move(device));

    models::DeviceReadingStatus status;
    status.device_id = id_of(n);
    status.hourly_count = n % 745;
    status.hourly_expected = n % 11 ? 744 : 0;
    status.daily_count = n % 32;
    status.daily_expected = 31;
    status.error_count = n % 13;
    if (n % 5) list.statuses[status.device_id] = status;
  }
  return list;
}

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
