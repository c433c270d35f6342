#include "orvel_nuv/pages/devices/list/list_state.h"

#include <utility>
#include <vector>

#include "orvel_nuv/pages/devices/list/device_filter.h"
#include "orvel_nuv/pages/devices/list/device_sort.h"

namespace orvel_nuv::pages::devices {

const DeviceListIndex& ListIndexCache::index_of(const context::DeviceList& devices) {
  if (!index_ || devices_ != devices) {
    index_ = std::make_unique<DeviceListIndex>(*devices);
    devices_ = devices;
  }
  return *index_;
}

ListedDevices listed_devices(const DevicesPageEnv& env, const DeviceListIndex& index,
                             const context::DeviceList& devices) {
  const config::DeviceFilters filters = env.app.device_filters.get();
  const std::string search = env.app.search_query.get();
  auto statuses = std::make_shared<const models::ReadingStatusIndex>(env.app.reading_statuses.get());
  std::vector<std::size_t> positions = filter_devices(index, *devices, filters, search, *statuses);
  sort_devices(positions, *devices, filters.sort_order, *statuses);
  return {std::make_shared<const std::vector<std::size_t>>(std::move(positions)), devices, std::move(statuses),
          env.app.language.get()};
}

}  // namespace orvel_nuv::pages::devices
