/*
 * Builds a device list of a chosen size in which each field follows from the device's number, so
 * every run measures the same data. One pass makes each device with its connection and metadata,
 * and then its reading status, tied to it by the same id. The remainders use different divisors,
 * so that names, places, connections and counts vary independently enough to give filters and
 * sorts something to do.
 */
#pragma once

// A device list as the server sends it, with reading statuses, for the devices benchmarks.

#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading_status_index.h"

namespace bench_devices {

namespace json = orvel_nuv::json;
namespace models = orvel_nuv::models;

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

inline json::Uuid id_of(std::uint32_t n) {
  // The number goes highest byte first into bytes 12 to 15: 5000 ends in 0, 0, 19, 136.
  json::Uuid id;
  for (int b = 0; b < 4; ++b) id.bytes[12 + b] = static_cast<std::uint8_t>(n >> (24 - 8 * b));
  id.bytes[0] = 0x5a;
  return id;
}

// Fills the integer, the double and the text from one value, so the three forms agree.
inline json::Number number(std::uint64_t value) {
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

// `meta_keys` may be at most 60, the length of `PASSPORT_KEYS`, as the loop below indexes that
// array without a check. `count` may be zero and gives an empty list.
inline DeviceList device_list(std::uint32_t count, std::size_t meta_keys) {
  static const char* streets[] = {"Абая", "Толе би", "Сейфуллина", "Достык", "Розыбакиева"};
  DeviceList list;
  list.devices.reserve(count);
  for (std::uint32_t n = 0; n < count; ++n) {
    models::Device device;
    device.id = id_of(n);
    // The multiplier scatters the name numbers so the list does not arrive sorted: of 10,000
    // devices, number 1 is named 7919 and number 2 is named 5838. The numbers stay distinct unless
    // `count` is a multiple of 7919 or the product passes 32 bits, near 542,000 devices.
    device.name = "Котельная №" + std::to_string((n * 7919u) % count) + (n % 3 ? " (ТП)" : " Heat");
    device.serial_number = "SN-" + std::to_string(100000 + n);
    if (n % 4 == 0) device.location = "Подвал " + std::to_string(n % 17);
    if (n % 2) {
      device.connection =
          models::ClientConnection{"10.0." + std::to_string(n % 250) + "." + std::to_string(n % 7), 502};
    } else {
      // Only even numbers come here, so the ports are the 150 even ones from 4000 to 4298.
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
      // `try_emplace` leaves a key that is already there, so the values set above survive and the
      // filler only adds the rest. With 60 keys a device ends with exactly 60; with 6 it has 10,
      // or 11 when it has an `ip_address`.
      meta.try_emplace(std::string(PASSPORT_KEYS[k]), "значение " + std::to_string(k));
    }
    list.devices.push_back(std::move(device));

    models::DeviceReadingStatus status;
    // The id is made again from `n` because `device` has just been moved into the list.
    status.device_id = id_of(n);
    status.hourly_count = n % 745;
    // Every eleventh device expects no hourly readings, which gives the consumers of the status a
    // zero to divide by or compare with.
    status.hourly_expected = n % 11 ? 744 : 0;
    status.daily_count = n % 32;
    status.daily_expected = 31;
    status.error_count = n % 13;
    // Each fifth device, starting with the first, has no status entry, so lookups by id also meet
    // a missing one.
    if (n % 5) list.statuses[status.device_id] = status;
  }
  return list;
}

}  // namespace bench_devices
