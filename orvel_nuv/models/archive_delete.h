/*
 * Declares a plain value type along with its JSON field table and its parser from text.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/json/record.h"

namespace orvel_nuv::models {

// The reply of an archive deletion.
struct ArchiveDeleteResponse {
  std::uint64_t deleted_readings = 0;
  std::string scope;
  std::string entity_id;

  static json::Result<ArchiveDeleteResponse> deserialize(std::string_view text);
  // Compares all three members, the strings byte for byte.
  bool operator==(const ArchiveDeleteResponse&) const = default;
  static const json::RecordTable<ArchiveDeleteResponse>& json_table();
};

}  // namespace orvel_nuv::models
