#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "orvel_nuv/config/device_filters.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading_status_index.h"
#include "orvel_nuv/pages/devices/list/device_list_index.h"

namespace orvel_nuv::pages::devices {

// The filter bar's tests; an unset field lets every device through. The connection filter names
// who connects: `client` keeps the devices the server listens for, `server` those it dials.
bool matches(const config::DeviceFilters& filters, const models::Device& device);

// Whether a case-insensitive search text occurs in the name, serial number, location or one of
// the searched metadata texts; the empty text finds every device.
bool device_matches_search(const models::Device& device, std::string_view search);

// The reading-status test; `no_data`, `partial` and `complete` split all devices between them.
bool device_reading_status(const models::Device& device, std::optional<config::ReadingCompleteness> filter,
                           const models::ReadingStatusIndex& statuses);

// The positions, ascending, of the devices that pass the filter bar, the search and the
// reading-status filter.
std::vector<std::size_t> filter_devices(std::span<const models::Device> devices, const config::DeviceFilters& filters,
                                        std::string_view search, const models::ReadingStatusIndex& statuses);
// The same positions, with the texts read from `index`, made from this very device list.
std::vector<std::size_t> filter_devices(const DeviceListIndex& index, std::span<const models::Device> devices,
                                        const config::DeviceFilters& filters, std::string_view search,
                                        const models::ReadingStatusIndex& statuses);

}  // namespace orvel_nuv::pages::devices
