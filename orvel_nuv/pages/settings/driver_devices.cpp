/*
 * Reduces the readings to a set of ids, which driver_devices then uses to mark each matching
 * device as online or not.
 */
#include "orvel_nuv/pages/settings/driver_devices.h"

#include <chrono>

namespace orvel_nuv::pages::settings {

std::set<json::Uuid> online_devices(const std::vector<models::Reading>& readings, const json::DateTime& now) {
  const json::DateTime hour_ago{now.seconds - std::chrono::hours(1), now.nanos};
  std::set<json::Uuid> online;
  // The bound is strict: with now at 12:00:00, a reading of 11:00:00 does not count.
  for (const models::Reading& reading : readings)
    if (reading.status.kind == models::PollStatus::Kind::Ok && reading.timestamp > hour_ago)
      online.insert(reading.device_id);
  return online;
}

DriverDevices driver_devices(const std::vector<models::Device>& devices, std::string_view driver_type,
                             const std::set<json::Uuid>& online) {
  DriverDevices found;
  for (const models::Device& device : devices) {
    const json::Value code = device.device_type.to_value();
    const std::string* text = code.as_string();
    // A code that is not a string is skipped here, so it does not add to not_listed either.
    if (!text || *text != driver_type) continue;
    if (found.listed.size() < LISTED_DRIVER_DEVICES)
      found.listed.push_back({device.name, online.contains(device.id)});
    else
      ++found.not_listed;
  }
  return found;
}

}  // namespace orvel_nuv::pages::settings
