/*
 * Declares the record for one device's traffic totals, with successful and failed exchanges
 * counted apart, and the parser for a list of them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"

namespace orvel_nuv::models {

// A device's traffic summed over a period.
struct DeviceTrafficDto {
  json::Uuid device_id;
  std::string device_name;
  // Byte totals take 64 bits, as 32 bits would wrap after 4,294,967,295.
  std::uint64_t bytes_tx_ok = 0;
  std::uint64_t bytes_rx_ok = 0;
  std::uint64_t bytes_tx_err = 0;
  std::uint64_t bytes_rx_err = 0;
  std::uint32_t exchanges_ok = 0;
  std::uint32_t exchanges_err = 0;
  // Share of successful exchanges, 0 to 1.
  float success_rate = 0;
  std::uint32_t period_hours = 0;
  json::DateTime since;

  static json::Result<std::vector<DeviceTrafficDto>> deserialize_list(std::string_view text);
  // Compares `success_rate` exactly, with no tolerance.
  bool operator==(const DeviceTrafficDto&) const = default;
  static const json::RecordTable<DeviceTrafficDto>& json_table();
};

}  // namespace orvel_nuv::models
