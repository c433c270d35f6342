#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvel_nuv/models/code_table.h"
#include "orvel_nuv/models/device_type.h"
#include "orvel_nuv/models/resource_type.h"

namespace orvel_nuv::config {

enum class ConnectionKind : std::uint8_t { Client, Server };
enum class ReadingCompleteness : std::uint8_t { NoData, Partial, Complete, WithErrors };
enum class DeviceSortOrder : std::uint8_t { NameAsc, ReadingComplete, ReadingIncomplete, ErrorsDesc };

inline constexpr models::CodeTable<ConnectionKind, 2> CONNECTION_KIND_CODES{{"client", "server"}};
inline constexpr models::CodeTable<ReadingCompleteness, 4> READING_COMPLETENESS_CODES{
    {"no_data", "partial", "complete", "with_errors"}};
inline constexpr models::CodeTable<DeviceSortOrder, 4> DEVICE_SORT_ORDER_CODES{
    {"name_asc", "reading_complete", "reading_incomplete", "errors_desc"}};

// The devices page's filters and sort order, remembered between runs.
struct DeviceFilters {
  std::optional<models::ResourceType> resource_type;
  std::optional<models::DeviceType> device_type;
  std::optional<ConnectionKind> connection_filter;
  std::optional<std::string> host;
  std::optional<std::uint16_t> port;
  std::optional<ReadingCompleteness> reading_status_filter;
  DeviceSortOrder sort_order = DeviceSortOrder::NameAsc;

  bool operator==(const DeviceFilters&) const = default;
};

}  // namespace orvel_nuv::config
