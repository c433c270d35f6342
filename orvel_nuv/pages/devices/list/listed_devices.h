#pragma once

// What the cards and the table of the devices page show: the positions that passed the filters,
// in their sorted order, into the device list they were taken from.

#include <cstddef>
#include <memory>
#include <vector>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading_status_index.h"

namespace orvel_nuv::pages::devices {

struct ListedDevices {
  std::shared_ptr<const std::vector<std::size_t>> positions;
  context::DeviceList devices;
  std::shared_ptr<const models::ReadingStatusIndex> statuses;
  i18n::Language lang = i18n::Language::Ru;

  std::size_t count() const { return positions->size(); }
  // The device shown at `row`; the caller keeps `row` below `count()`.
  const models::Device& at(std::size_t row) const { return (*devices)[(*positions)[row]]; }
};

}  // namespace orvel_nuv::pages::devices
