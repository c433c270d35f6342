#include "orvel_nuv/models/reading_status_index.h"

#include <utility>

namespace orvel_nuv::models {

ReadingStatusIndex build_reading_status_index(std::vector<DeviceReadingStatus> statuses) {
  ReadingStatusIndex index;
  for (auto& status : statuses) {
    auto id = status.device_id;
    index.insert_or_assign(id, std::move(status));
  }
  return index;
}

}  // namespace orvel_nuv::models
