#pragma once

#include <memory>
#include <vector>

#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/facility.h"

namespace orvel_nuv::models {

// Lists shared by value between a signal and every reader; replaced whole on change.
using DeviceList = std::shared_ptr<const std::vector<Device>>;
using FacilityList = std::shared_ptr<const std::vector<Facility>>;

template <class T>
std::shared_ptr<const std::vector<T>> share_list(std::vector<T> items) {
  return std::make_shared<const std::vector<T>>(std::move(items));
}

}  // namespace orvel_nuv::models
