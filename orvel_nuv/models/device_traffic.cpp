/*
 * Reads lists of per-device traffic totals from JSON; the field table ties each key to its member
 * and the list parser applies it to every element.
 */
#include "orvel_nuv/models/device_traffic.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<DeviceTrafficDto>& DeviceTrafficDto::json_table() {
  using S = DeviceTrafficDto;
  // No field is marked optional or defaulted, so a record lacking one of these keys fails to
  // parse, and the list with it.
  static constexpr json::Field<S> FIELDS[] = {
      json::field<&S::device_id>("device_id"),
      json::field<&S::device_name>("device_name"),
      json::field<&S::bytes_tx_ok>("bytes_tx_ok"),
      json::field<&S::bytes_rx_ok>("bytes_rx_ok"),
      json::field<&S::bytes_tx_err>("bytes_tx_err"),
      json::field<&S::bytes_rx_err>("bytes_rx_err"),
      json::field<&S::exchanges_ok>("exchanges_ok"),
      json::field<&S::exchanges_err>("exchanges_err"),
      json::field<&S::success_rate>("success_rate"),
      json::field<&S::period_hours>("period_hours"),
      json::field<&S::since>("since"),
  };
  // Static storage is needed because the caller receives a reference.
  static constexpr json::RecordTable<S> TABLE{"struct DeviceTrafficDto", FIELDS};
  return TABLE;
}

json::Result<std::vector<DeviceTrafficDto>> DeviceTrafficDto::deserialize_list(std::string_view text) {
  return json::from_text<std::vector<DeviceTrafficDto>>(text);
}

}  // namespace orvel_nuv::models
