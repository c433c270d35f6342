#pragma once

#include <array>
#include <string>
#include <string_view>

#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/device_texts.h"

namespace orvel_nuv::pages::devices {

inline constexpr std::array<std::string_view, 6> SEARCHED_META_KEYS{"device_number", "consumer", "address",
                                                                    "city",          "street",   "ip_address"};

// Calls `visit` with each text that the device search reads, in order, until one call returns
// true: the name, the serial number and location when present, then the searched metadata texts.
template <typename Visit>
bool any_searched_text(const models::Device& device, Visit&& visit) {
  if (visit(std::string_view(device.name))) return true;
  if (device.serial_number && visit(std::string_view(*device.serial_number))) return true;
  if (device.location && visit(std::string_view(*device.location))) return true;
  for (std::string_view key : SEARCHED_META_KEYS) {
    const json::Value* value = device_meta_value(device, key);
    if (!value) continue;
    // A string is read where it is; only the other kinds need their text made.
    const std::string* text = value->as_string();
    if (text ? visit(std::string_view(*text)) : visit(std::string_view(models::meta_value_text(*value)))) return true;
  }
  return false;
}

}  // namespace orvel_nuv::pages::devices
