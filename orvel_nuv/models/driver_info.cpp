/*
 * Parses the list of drivers received from the server and writes the request that switches one on
 * or off. Each record has its own field table, used by the shared JSON functions.
 */
#include "orvel_nuv/models/driver_info.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<DriverInfo>& DriverInfo::json_table() {
  using json::field;
  constexpr auto D = json::Presence::Default;
  // The last two keys may be missing from the input; the first three are required.
  static constexpr json::Field<DriverInfo> FIELDS[] = {
      field<&DriverInfo::device_type>("device_type"),
      field<&DriverInfo::display_name>("display_name"),
      field<&DriverInfo::capabilities>("capabilities"),
      field<&DriverInfo::enabled>("enabled", D),
      field<&DriverInfo::device_count>("device_count", D),
  };
  static constexpr json::RecordTable<DriverInfo> TABLE{"struct DriverInfo", FIELDS};
  return TABLE;
}

json::Result<std::vector<DriverInfo>> DriverInfo::deserialize_list(std::string_view text) {
  return json::from_text<std::vector<DriverInfo>>(text);
}

// `enabled` is required when this record is read, unlike the key of the same name in DriverInfo.
const json::RecordTable<DriverEnabledRequest>& DriverEnabledRequest::json_table() {
  static constexpr json::Field<DriverEnabledRequest> FIELDS[] = {
      json::field<&DriverEnabledRequest::enabled>("enabled"),
  };
  static constexpr json::RecordTable<DriverEnabledRequest> TABLE{"struct DriverEnabledRequest", FIELDS};
  return TABLE;
}

std::string DriverEnabledRequest::serialize() const { return json::to_compact(*this); }

}  // namespace orvel_nuv::models
