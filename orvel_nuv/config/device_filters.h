/*
 * Holds the choices that narrow and order a device list as one value that can be compared, and
 * pairs the two enums declared here with text codes for JSON. An empty optional means no choice is
 * stored for that filter.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "orvel_nuv/json/code.h"
#include "orvel_nuv/models/codes.h"
#include "orvel_nuv/models/device_type.h"

namespace orvel_nuv::json {
// Declaring it is enough here, since `json_table` only returns a reference.
template <typename R>
struct RecordTable;
}

namespace orvel_nuv::config {

using models::ConnectionKind;
enum class ReadingCompleteness : std::uint8_t { NoData, Partial, Complete, WithErrors };
enum class DeviceSortOrder : std::uint8_t { NameAsc, ReadingComplete, ReadingIncomplete, ErrorsDesc };

// The devices page's filters and sort order, remembered between runs.
struct DeviceFilters {
  std::optional<models::ResourceType> resource_type;
  std::optional<models::DeviceType> device_type;
  std::optional<ConnectionKind> connection_filter;
  std::optional<std::string> host;
  std::optional<std::uint16_t> port;
  std::optional<ReadingCompleteness> reading_status_filter;
  DeviceSortOrder sort_order = DeviceSortOrder::NameAsc;

  // Compares all seven members, so a field added later takes part without a change here.
  bool operator==(const DeviceFilters&) const = default;
  static const json::RecordTable<DeviceFilters>& json_table();
};

}  // namespace orvel_nuv::config

template <>
struct orvel_nuv::json::CodeSet<orvel_nuv::config::ReadingCompleteness> {
  // Listed in enumerator order: `Partial` has value 1 and its code is at index 1.
  static constexpr std::array<std::string_view, 4> CODES{"no_data", "partial", "complete", "with_errors"};
};
template <>
struct orvel_nuv::json::CodeSet<orvel_nuv::config::DeviceSortOrder> {
  static constexpr std::array<std::string_view, 4> CODES{"name_asc", "reading_complete", "reading_incomplete",
                                                         "errors_desc"};
};
