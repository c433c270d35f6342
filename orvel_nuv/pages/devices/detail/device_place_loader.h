#pragma once

#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/lists.h"
#include "orvel_nuv/pages/devices/detail/detail_state.h"

namespace orvel_nuv::pages::devices {

// The address text to look up for a device: the facility's "city, address" (either alone when
// the other is empty), else the device's own address; empty for nothing to look up.
std::string device_place_query(const models::Device& device, const models::Facility* facility);

// Fills the facility name and the coordinates: from the facility that lists the device, or by
// looking the address up (a failed lookup changes nothing).
void locate_device(const DeviceDetailState& state, const models::Device& device, const models::FacilityList& facilities);

}  // namespace orvel_nuv::pages::devices
