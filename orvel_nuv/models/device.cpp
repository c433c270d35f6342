/*
 * Binds Device to JSON through one field table that serves parsing and writing alike, and decides
 * whether a device belongs to a driver by comparing model codes as text.
 */
#include "orvel_nuv/models/device.h"

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::models {

const json::RecordTable<Device>& Device::json_table() {
  using json::Presence;
  // Order counts: members are written in this order, and a device given as a JSON array is matched
  // to it by position.
  static constexpr json::Field<Device> FIELDS[] = {
      json::field<&Device::id>("id"),
      json::field<&Device::name>("name"),
      json::field<&Device::device_type>("device_type"),
      json::field<&Device::resource_type>("resource_type"),
      json::field<&Device::connection>("connection"),
      json::field<&Device::modbus_address>("modbus_address"),
      json::field<&Device::serial_number>("serial_number", Presence::Optional),
      json::field<&Device::location>("location", Presence::Optional),
      json::field<&Device::enabled>("enabled"),
      json::field<&Device::created_at>("created_at"),
      json::field<&Device::updated_at>("updated_at"),
      json::field<&Device::metadata>("metadata", Presence::Default).omitted_when_empty(),
  };
  static constexpr json::RecordTable<Device> TABLE{"struct Device", FIELDS};
  return TABLE;
}

json::Result<Device> Device::deserialize(std::string_view text) { return json::from_text<Device>(text); }
std::string Device::serialize() const { return json::to_compact(*this); }

bool device_matches_driver(std::string_view driver_model, const Device& device) {
  const json::Value value = device.device_type.to_value();
  const std::string* text = value.as_string();
  // A custom model converts to an object, not a string, so `text` is null and the empty text
  // stands in: {"custom":"tv7"} does not match driver "tv7".
  return (text ? std::string_view(*text) : std::string_view()) == driver_model;
}

}  // namespace orvel_nuv::models
