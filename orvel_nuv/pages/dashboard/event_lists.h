#pragma once

// The counts and lists of the dashboard's event tabs, derived from the devices and the recent
// readings. Each windowed function counts back from the wall clock's now at every call.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_status_index.h"

namespace orvel_nuv::pages::dashboard {

// One row of an event tab: the reading's device and a copy of the reading.
struct DeviceEvent {
  json::Uuid device_id;
  models::Reading reading;

  bool operator==(const DeviceEvent&) const = default;
};

// The event lists' order: a later timestamp comes first; a stable sort keeps readings of one
// instant in their order.
bool newest_reading_first(const models::Reading& a, const models::Reading& b);

// The `count` newest readings, newest first; readings of one instant keep their list order.
std::vector<DeviceEvent> derive_recent_events(const std::vector<models::Reading>& readings, std::size_t count);

// Each device's newest fault reading stamped after now less the window, newest first; of two
// at one instant the one earlier in the list. A window reaching past the earliest date-time
// counts from that date.
std::vector<DeviceEvent> derive_fault_events(const std::vector<models::Reading>& readings, std::uint64_t window_secs);

// Now less the window; a window reaching past the earliest date-time gives that date. A reading
// is inside the window when it is stamped strictly later.
json::DateTime window_cutoff(std::uint64_t window_secs);

// Distinct devices with a fault reading inside the window, listed or not.
std::size_t fault_device_count(const std::vector<models::Reading>& readings, std::uint64_t window_secs);

// The listed devices without an ok reading inside the window, in list order.
std::vector<json::Uuid> unread_device_ids(const std::vector<models::Device>& devices,
                                          const std::vector<models::Reading>& readings, std::uint64_t window_secs);
std::size_t unread_device_count(const std::vector<models::Device>& devices,
                                const std::vector<models::Reading>& readings, std::uint64_t window_secs);

using LastOkTimes = std::unordered_map<json::Uuid, json::DateTime, models::UuidHash>;
// Each device's newest ok reading, of any age.
LastOkTimes last_ok_times(const std::vector<models::Reading>& readings);

}  // namespace orvel_nuv::pages::dashboard
