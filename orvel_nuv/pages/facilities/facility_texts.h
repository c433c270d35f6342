#pragma once

// What the facilities page finds and writes about a facility: the search, the linked devices,
// the address line and the coordinates.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/facility.h"

namespace orvel_nuv::pages::facilities {

inline constexpr std::string_view NO_VALUE = "\u2014";

// The positions, in list order, of the facilities whose name, city or address holds the search
// text, case ignored; the empty text finds every facility.
std::vector<std::size_t> filter_facilities(std::span<const models::Facility> facilities, std::string_view query);

// The linked ids that name a known device.
std::size_t linked_device_count(const models::Facility& facility, std::span<const models::Device> devices);
// The names of the known linked devices in link order, joined by ", "; a dash for none.
std::string linked_device_names(const models::Facility& facility, std::span<const models::Device> devices);

// "city, address", the one that is there, or a dash.
std::string address_line(std::string_view city, std::string_view address);

// "lat, lng" in fixed notation with `decimals` places; a dash unless both are there.
std::string coordinates_text(std::optional<double> lat, std::optional<double> lng, int decimals);

}  // namespace orvel_nuv::pages::facilities
