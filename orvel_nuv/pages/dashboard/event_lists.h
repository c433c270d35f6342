#pragma once

// The lists of the dashboard's recent and faults tabs, derived from the recent readings.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/reading.h"

namespace orvel_nuv::pages::dashboard {

// One row of an event tab: the reading's device and a copy of the reading.
struct DeviceEvent {
  json::Uuid device_id;
  models::Reading reading;

  bool operator==(const DeviceEvent&) const = default;
};

// The `count` newest readings, newest first; readings of one instant keep their list order.
std::vector<DeviceEvent> derive_recent_events(const std::vector<models::Reading>& readings, std::size_t count);

// Each device's newest fault reading stamped after now less the window, newest first; of two
// at one instant the one earlier in the list. A window reaching past the earliest date-time
// counts from that date.
std::vector<DeviceEvent> derive_fault_events(const std::vector<models::Reading>& readings, std::uint64_t window_secs);

}  // namespace orvel_nuv::pages::dashboard
