#pragma once

#include <map>
#include <vector>

#include "orvel_nuv/models/reading_status.h"

namespace orvel_nuv::models {

// The month's reading status of every device, by device id.
using ReadingStatusIndex = std::map<json::Uuid, DeviceReadingStatus>;

// One entry per device; a device listed twice keeps its later record.
ReadingStatusIndex build_reading_status_index(std::vector<DeviceReadingStatus> statuses);

}  // namespace orvel_nuv::models
