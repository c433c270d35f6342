#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvel_nuv/json/record.h"

namespace orvel_nuv::models {

// The server's answer to an uploaded spreadsheet of devices.
struct XlsImportResponse {
  std::uint64_t imported = 0;
  std::uint64_t skipped = 0;
  std::vector<std::string> errors;

  static json::Result<XlsImportResponse> deserialize(std::string_view text);
  bool operator==(const XlsImportResponse&) const = default;
  static const json::RecordTable<XlsImportResponse>& json_table();
};

}  // namespace orvel_nuv::models
