#pragma once

// Which of the client's devices a driver serves, for the tooltip of its card.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading.h"

namespace orvel_nuv::pages::settings {

// The most devices the tooltip lists by name.
inline constexpr std::size_t LISTED_DRIVER_DEVICES = 20;

// Devices with a successful reading in the hour before `now`.
std::set<json::Uuid> online_devices(const std::vector<models::Reading>& readings, const json::DateTime& now);

struct DriverDeviceLine {
  std::string name;
  bool online = false;
  bool operator==(const DriverDeviceLine&) const = default;
};
struct DriverDevices {
  // In list order, at most `LISTED_DRIVER_DEVICES`.
  std::vector<DriverDeviceLine> listed;
  std::size_t not_listed = 0;
};

// The devices whose model code is the driver's type; a custom model never matches.
DriverDevices driver_devices(const std::vector<models::Device>& devices, std::string_view driver_type,
                             const std::set<json::Uuid>& online);

}  // namespace orvel_nuv::pages::settings
