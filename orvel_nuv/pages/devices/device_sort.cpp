/*
 * Orders positions into a span of devices and leaves the devices where they are. Names are
 * compared directly; the other orders work out a key per position from the reading statuses and
 * sort by it. The sorts are stable, so equal devices keep the order they came in.
 */
#include "orvel_nuv/pages/devices/device_sort.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "orvel_nuv/pages/devices/device_texts.h"

namespace orvel_nuv::pages::devices {

using config::DeviceSortOrder;

namespace {

// Nothing expected gives 0 and avoids a division by zero; the weight is not passed on to the other
// share.
double share(std::uint32_t count, std::uint32_t expected, double weight) {
  return expected > 0 ? static_cast<double>(count) / static_cast<double>(expected) * weight : 0.0;
}

// Each device's key is looked up once, not once per comparison; the order is the same.
template <typename Key, typename Before>
void sort_by_key(std::vector<std::size_t>& positions, Key key, Before before) {
  using Value = decltype(key(std::size_t{}));
  std::vector<std::pair<Value, std::size_t>> keyed;
  keyed.reserve(positions.size());
  for (std::size_t position : positions) keyed.emplace_back(key(position), position);
  // Only the keys are compared. Comparing whole pairs would order ties by position and lose the
  // incoming order.
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return before(a.first, b.first); });
  for (std::size_t i = 0; i < keyed.size(); ++i) positions[i] = keyed[i].second;
}

}  // namespace

double reading_completeness(const json::Uuid& device_id, const models::ReadingStatusIndex& statuses) {
  const auto entry = statuses.find(device_id);
  // A device without a status ranks with those that have no readings.
  if (entry == statuses.end()) return 0.0;
  const models::DeviceReadingStatus& status = entry->second;
  // For 18 of 24 hourly and 1 of 1 daily readings: 0.75 * 0.7 + 0.3 = 0.825.
  const double sum = share(status.hourly_count, status.hourly_expected, 0.7) +
                     share(status.daily_count, status.daily_expected, 0.3);
  // Surplus readings can pass 1: 30 of 24 and 1 of 1 give 1.175, cut to 1.
  return std::fmin(sum, 1.0);
}

void sort_devices(std::vector<std::size_t>& positions, std::span<const models::Device> devices, DeviceSortOrder order,
                  const models::ReadingStatusIndex& statuses) {
  if (positions.size() < 2) return;
  const auto score = [&](std::size_t position) { return reading_completeness(devices[position].id, statuses); };
  switch (order) {
    case DeviceSortOrder::NameAsc:
      std::stable_sort(positions.begin(), positions.end(),
                       [&](std::size_t a, std::size_t b) { return devices[a].name < devices[b].name; });
      return;
    case DeviceSortOrder::ReadingComplete: return sort_by_key(positions, score, std::greater<>());
    case DeviceSortOrder::ReadingIncomplete: return sort_by_key(positions, score, std::less<>());
    case DeviceSortOrder::ErrorsDesc:
      return sort_by_key(
          positions, [&](std::size_t position) { return device_error_count(statuses, devices[position].id); },
          std::greater<>());
  }
}

}  // namespace orvel_nuv::pages::devices
