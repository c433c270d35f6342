#pragma once

#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/reading_status.h"

namespace orvel_nuv::models {

struct UuidHash {
  std::size_t operator()(const json::Uuid& id) const {
    std::size_t a = 0;
    std::size_t b = 0;
    std::memcpy(&a, id.bytes.data(), sizeof a);
    std::memcpy(&b, id.bytes.data() + 8, sizeof b);
    return a ^ (b * 0x9E3779B97F4A7C15ull);
  }
};

// The month's reading status of every device, by device id.
using ReadingStatusIndex = std::unordered_map<json::Uuid, DeviceReadingStatus, UuidHash>;

// A device listed twice keeps its later status.
ReadingStatusIndex build_reading_status_index(std::vector<DeviceReadingStatus> statuses);

}  // namespace orvel_nuv::models
