#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "orvel_nuv/config/device_filters.h"

namespace orvel_nuv::pages::devices {

// What the filter bar's combo boxes write into the filters; each changes its one field only.

// A display name of the model table sets that model; any other text clears the filter.
void apply_device_type_filter_text(config::DeviceFilters& filters, std::string_view text);
// Any text but the empty one is the host filter, as typed.
void apply_host_filter_text(config::DeviceFilters& filters, std::string_view text);
// A text that reads as a port sets it; any other clears the filter.
void apply_port_filter_text(config::DeviceFilters& filters, std::string_view text);
// Every filter unset and the sort order back to name ascending.
void clear_all_filters(config::DeviceFilters& filters);

// Decimal digits after an optional "+", at most 65535.
std::optional<std::uint16_t> read_port_text(std::string_view text);

}  // namespace orvel_nuv::pages::devices
