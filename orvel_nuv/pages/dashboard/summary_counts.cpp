/*
 * Counts devices for the summary cards and the ring chart, by reading state and by kind.
 */
#include "orvel_nuv/pages/dashboard/summary_counts.h"

#include <algorithm>

#include "orvel_nuv/pages/dashboard/event_lists.h"

namespace orvel_nuv::pages::dashboard {

std::size_t online_device_count(const std::vector<models::Device>& devices,
                                const std::vector<models::Reading>& readings, std::uint64_t window_secs) {
  // The complement of the unread count: five devices with two unread give three online.
  return devices.size() - unread_device_count(devices, readings, window_secs);
}

// Makes one pass over the devices per kind; slots without a match stay 0.
std::array<std::size_t, 5> resource_counts(const std::vector<models::Device>& devices) {
  std::array<std::size_t, 5> counts{};
  for (std::size_t i = 0; i < DASHBOARD_RESOURCES.size(); ++i)
    counts[i] = static_cast<std::size_t>(std::ranges::count(devices, DASHBOARD_RESOURCES[i].kind, &models::Device::resource_type));
  return counts;
}

}  // namespace orvel_nuv::pages::dashboard
