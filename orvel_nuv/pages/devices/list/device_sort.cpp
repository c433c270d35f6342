/*
 * Orders a list of positions while the devices themselves stay in place. sort_devices picks a key
 * and a comparison for the requested order, the key is taken once per position, and one shared
 * stable sort rewrites the positions. A device without a status scores 0.0 for completeness.
 */
#include "orvel_nuv/pages/devices/list/device_sort.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "orvel_nuv/models/device_texts.h"

namespace orvel_nuv::pages::devices {

using config::DeviceSortOrder;

namespace {

// Zero expected gives 0.0 instead of a division by zero. The share is not capped here: 48 read of
// 24 at weight 0.7 gives 1.4.
double share(std::uint32_t count, std::uint32_t expected, double weight) {
  return expected > 0 ? static_cast<double>(count) / static_cast<double>(expected) * weight : 0.0;
}

// Sorts positions by keys taken once per device (`keys[i]` belongs to `positions[i]`) rather
// than once per comparison; the order is the same.
template <typename Key, typename Before>
void sort_by_keys(std::vector<std::size_t>& positions, const std::vector<Key>& keys, Before before) {
  std::vector<std::pair<Key, std::size_t>> keyed;
  keyed.reserve(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) keyed.emplace_back(keys[i], positions[i]);
  // Compares the keys alone. Comparing whole pairs would break ties by position and lose the order
  // the caller passed in.
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) { return before(a.first, b.first); });
  for (std::size_t i = 0; i < keyed.size(); ++i) positions[i] = keyed[i].second;
}

template <typename Key, typename Before>
void sort_by(std::vector<std::size_t>& positions, Key key, Before before) {
  std::vector<decltype(key(std::size_t{}))> keys;
  keys.reserve(positions.size());
  for (std::size_t position : positions) keys.push_back(key(position));
  sort_by_keys(positions, keys, before);
}

// The names are copied side by side first, so comparisons read one compact block instead of
// every device's own allocation.
void sort_by_name(std::vector<std::size_t>& positions, std::span<const models::Device> devices) {
  std::size_t total = 0;
  for (std::size_t position : positions) total += devices[position].name.size();
  std::string names;
  // The views in keys point into this buffer, so the full size has to be reserved up front; a
  // reallocation during the loop would leave the earlier views dangling.
  names.reserve(total);
  std::vector<std::string_view> keys;
  keys.reserve(positions.size());
  for (std::size_t position : positions) {
    // The view is made before its bytes are appended on the next line, so names.size() is still
    // the start of this name.
    keys.emplace_back(names.data() + names.size(), devices[position].name.size());
    names += devices[position].name;
  }
  sort_by_keys(positions, keys, std::less<>());
}

}  // namespace

double reading_completeness(const json::Uuid& device_id, const models::ReadingStatusIndex& statuses) {
  const auto entry = statuses.find(device_id);
  if (entry == statuses.end()) return 0.0;
  const models::DeviceReadingStatus& status = entry->second;
  const double sum =
      share(status.hourly_count, status.hourly_expected, 0.7) + share(status.daily_count, status.daily_expected, 0.3);
  // Only the sum is capped, so surplus hourly readings can make up for missing daily ones: 30 of
  // 24 hourly alone gives 1.25 * 0.7 = 0.875.
  return std::fmin(sum, 1.0);
}

void sort_devices(std::vector<std::size_t>& positions, std::span<const models::Device> devices, DeviceSortOrder order,
                  const models::ReadingStatusIndex& statuses) {
  if (positions.size() < 2) return;
  const auto score = [&](std::size_t position) { return reading_completeness(devices[position].id, statuses); };
  switch (order) {
    case DeviceSortOrder::NameAsc: return sort_by_name(positions, devices);
    case DeviceSortOrder::ReadingComplete: return sort_by(positions, score, std::greater<>());
    case DeviceSortOrder::ReadingIncomplete: return sort_by(positions, score, std::less<>());
    case DeviceSortOrder::ErrorsDesc:
      return sort_by(
          positions, [&](std::size_t position) { return device_error_count(statuses, devices[position].id); },
          std::greater<>());
  }
}

}  // namespace orvel_nuv::pages::devices
