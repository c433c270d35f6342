#pragma once

// The filter bar's logic: which devices pass it, what its texts set in the filters, and the host
// and port options it offers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/config/device_filters.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading_status_index.h"
#include "orvel_nuv/pages/devices/list/device_list_index.h"
#include "qelt2/widgets/input/dropdown_item.h"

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

// The distinct non-empty address texts of the devices (as the IP column shows them), in byte order.
std::vector<std::string> collect_host_options(std::span<const models::Device> devices);
// The distinct ports the devices are dialled at or listen on, ascending.
std::vector<std::uint16_t> collect_port_options(std::span<const models::Device> devices);

// Options whose value and label are the text itself, or the port in decimal.
std::vector<qelt2::widgets::input::DropdownItem> string_options(std::span<const std::string> texts);
std::vector<qelt2::widgets::input::DropdownItem> number_options(std::span<const std::uint16_t> ports);

}  // namespace orvel_nuv::pages::devices
