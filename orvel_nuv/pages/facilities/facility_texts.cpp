/*
 * Works out which facilities match a search and the texts shown for one, from its arguments alone
 * and without any shared state. The search returns positions instead of copies, so a caller needs
 * the same list to use them. Device links are resolved by id against the devices passed in, and
 * ids not found there are skipped. Texts with nothing to show fall back to NO_VALUE.
 */
#include "orvel_nuv/pages/facilities/facility_texts.h"

#include <fmt/format.h>

#include <algorithm>

#include "qelt2/core/unicode.h"

namespace orvel_nuv::pages::facilities {

namespace {

// Searches from the front and returns null for an unknown id. The pointer leads into the caller's
// list and is good only while that list lives.
const models::Device* find_device(std::span<const models::Device> devices, const json::Uuid& id) {
  const auto it = std::ranges::find(devices, id, &models::Device::id);
  return it == devices.end() ? nullptr : &*it;
}

// Only the text is lowered here; the query has to arrive lowered already or capitals in it would
// not match.
bool holds(std::string_view text, std::string_view lowered_query) {
  return qelt2::unicode::to_lower(text).find(lowered_query) != std::string::npos;
}

}  // namespace

std::vector<std::size_t> filter_facilities(std::span<const models::Facility> facilities, std::string_view query) {
  // Lowered once here rather than for each field of each facility.
  const std::string lowered = qelt2::unicode::to_lower(query);
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < facilities.size(); ++i) {
    const models::Facility& f = facilities[i];
    if (lowered.empty() || holds(f.name, lowered) || holds(f.city, lowered) || holds(f.address, lowered))
      shown.push_back(i);
  }
  return shown;
}

// Goes through the links, not the devices, so an id linked twice counts twice.
std::size_t linked_device_count(const models::Facility& facility, std::span<const models::Device> devices) {
  return static_cast<std::size_t>(std::ranges::count_if(
      facility.linked_device_ids, [&](const json::Uuid& id) { return find_device(devices, id) != nullptr; }));
}

std::string linked_device_names(const models::Facility& facility, std::span<const models::Device> devices) {
  std::string names;
  for (const json::Uuid& id : facility.linked_device_ids) {
    const models::Device* device = find_device(devices, id);
    if (!device) continue;
    if (!names.empty()) names += ", ";
    names += device->name;
  }
  return names.empty() ? std::string(NO_VALUE) : names;
}

std::string address_line(std::string_view city, std::string_view address) {
  if (!city.empty() && !address.empty()) return fmt::format("{}, {}", city, address);
  if (!city.empty()) return std::string(city);
  if (!address.empty()) return std::string(address);
  return std::string(NO_VALUE);
}

std::string coordinates_text(std::optional<double> lat, std::optional<double> lng, int decimals) {
  if (!lat || !lng) return std::string(NO_VALUE);
  // The inner braces take the precision from the argument after each number: 51.123456 with 4
  // decimals is rounded to "51.1235".
  return fmt::format("{:.{}f}, {:.{}f}", *lat, decimals, *lng, decimals);
}

}  // namespace orvel_nuv::pages::facilities
