#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "orvel_nuv/json/document.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading_status_index.h"

namespace orvel_nuv::models::testing {

// A device reached at `host`:502 with the metadata of a JSON object text.
inline models::Device client_device(std::string name, std::string host = "", std::string_view metadata = "{}") {
  models::Device device;
  device.name = std::move(name);
  device.connection = models::ClientConnection{std::move(host), 502};
  device.metadata = *json::from_text<std::map<std::string, json::Value>>(metadata);
  return device;
}

inline models::Device listening_device(std::string name, std::uint16_t listen_port, std::string_view metadata = "{}") {
  models::Device device = client_device(std::move(name), "", metadata);
  device.connection = models::ServerConnection{listen_port};
  return device;
}

// A distinct id for the n-th device of a test.
inline json::Uuid device_id(std::uint32_t n) {
  json::Uuid id;
  id.bytes[12] = static_cast<std::uint8_t>(n >> 24);
  id.bytes[13] = static_cast<std::uint8_t>(n >> 16);
  id.bytes[14] = static_cast<std::uint8_t>(n >> 8);
  id.bytes[15] = static_cast<std::uint8_t>(n);
  return id;
}

struct Counts {
  std::uint32_t hourly = 0, hourly_expected = 0, daily = 0, daily_expected = 0, monthly = 0, errors = 0;
};

inline models::DeviceReadingStatus status_of(const json::Uuid& id, Counts counts) {
  models::DeviceReadingStatus status;
  status.device_id = id;
  status.hourly_count = counts.hourly;
  status.hourly_expected = counts.hourly_expected;
  status.daily_count = counts.daily;
  status.daily_expected = counts.daily_expected;
  status.monthly_count = counts.monthly;
  status.error_count = counts.errors;
  return status;
}

}  // namespace orvel_nuv::models::testing
