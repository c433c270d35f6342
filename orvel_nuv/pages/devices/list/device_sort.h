#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "orvel_nuv/config/device_filters.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading_status_index.h"

namespace orvel_nuv::pages::devices {

// How far the month's hourly (weight 0.7) and daily (0.3) archives are read, capped at 1.0;
// 0.0 without a status.
double reading_completeness(const json::Uuid& device_id, const models::ReadingStatusIndex& statuses);

// Orders positions into `devices` stably: by name in byte order, by completeness either way, or
// by error count, most first. Ties keep their order.
void sort_devices(std::vector<std::size_t>& positions, std::span<const models::Device> devices,
                  config::DeviceSortOrder order, const models::ReadingStatusIndex& statuses);

}  // namespace orvel_nuv::pages::devices
