/*
 * Maps the monthly completeness figures of devices to JSON keys. The reply's text enters through
 * DeviceReadingStatusResponse::deserialize; its table leads the reader to `statuses`, whose
 * elements are read by the DeviceReadingStatus table.
 */
#include "orvel_nuv/models/reading_status.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<DeviceReadingStatus>& DeviceReadingStatus::json_table() {
  using S = DeviceReadingStatus;
  // The seven fields without a Presence are required, so a count left out of the JSON is an error
  // and not a silent 0.
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::device_id>("device_id"),
      json::field<&S::hourly_count>("hourly_count"),
      json::field<&S::hourly_expected>("hourly_expected"),
      json::field<&S::daily_count>("daily_count"),
      json::field<&S::daily_expected>("daily_expected"),
      json::field<&S::monthly_count>("monthly_count"),
      json::field<&S::error_count>("error_count"),
      json::field<&S::last_reading_at>("last_reading_at", json::Presence::Optional),
  };
  static constexpr json::RecordTable<S> TABLE{"struct DeviceReadingStatus", FIELDS};
  return TABLE;
}

const json::RecordTable<DeviceReadingStatusResponse>& DeviceReadingStatusResponse::json_table() {
  using S = DeviceReadingStatusResponse;
  // `statuses` is required too: no devices means an empty array, not a missing key.
  static constexpr json::Field<S> FIELDS[] = {json::field<&S::statuses>("statuses")};
  static constexpr json::RecordTable<S> TABLE{"struct DeviceReadingStatusResponse", FIELDS};
  return TABLE;
}

json::Result<DeviceReadingStatusResponse> DeviceReadingStatusResponse::deserialize(std::string_view text) {
  return json::from_text<DeviceReadingStatusResponse>(text);
}

}  // namespace orvel_nuv::models
