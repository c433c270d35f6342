/*
 * Turns a list of device statuses into a hash map keyed by device id.
 */
#include "orvel_nuv/models/reading_status_index.h"

namespace orvel_nuv::models {

ReadingStatusIndex build_reading_status_index(std::vector<DeviceReadingStatus> statuses) {
  ReadingStatusIndex index;
  index.reserve(statuses.size());
  // Plain insert would keep the earlier record.
  for (auto& status : statuses) index.insert_or_assign(status.device_id, std::move(status));
  return index;
}

}  // namespace orvel_nuv::models
