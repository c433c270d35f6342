#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading_status_index.h"

namespace orvel_nuv::models {

// How every device view shows one metadata value: empty when absent or null, "Да"/"Нет" for a
// boolean, the number's JSON text, a string as it is, compact JSON for arrays and objects.
std::string device_meta_text(const models::Device& device, std::string_view key);
// The parts of `device_meta_text`: the stored value (null when absent) and its text.
const json::Value* device_meta_value(const models::Device& device, std::string_view key);
std::string meta_value_text(const json::Value& value);

// City, street and house number joined by spaces; without a street, the device's location.
std::string device_address_text(const models::Device& device);

// The metadata IP address; else ":" and the listen port of a listening device; else its host.
std::string device_meta_ip_text(const models::Device& device);

// The metadata device number, else the serial number, else empty.
std::string device_number_text(const models::Device& device);
// The name, with " #" and the number when the device has one: how history lists a device.
std::string device_history_label(const models::Device& device);

// The port the server dials the device at, or listens on for it.
std::uint16_t device_port(const models::Device& device);

// 0 when the device has no status.
std::uint32_t device_error_count(const models::ReadingStatusIndex& statuses, const json::Uuid& device_id);

}  // namespace orvel_nuv::models
