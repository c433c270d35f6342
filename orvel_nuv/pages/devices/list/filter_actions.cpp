/*
 * Writes typed texts into single filter fields. A text that cannot be used clears its field
 * instead of keeping the earlier value.
 */
#include "orvel_nuv/pages/devices/list/filter_actions.h"

#include <string>

#include "orvel_nuv/components/device_looks/device_models.h"

namespace orvel_nuv::pages::devices {
using components::device_looks::device_type_from_display_name;

void apply_device_type_filter_text(config::DeviceFilters& filters, std::string_view text) {
  filters.device_type = device_type_from_display_name(text);
}

void apply_host_filter_text(config::DeviceFilters& filters, std::string_view text) {
  filters.host = text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void apply_port_filter_text(config::DeviceFilters& filters, std::string_view text) {
  filters.port = read_port_text(text);
}

void clear_all_filters(config::DeviceFilters& filters) { filters = config::DeviceFilters{}; }

std::optional<std::uint16_t> read_port_text(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  // Checked after the sign is removed, so a lone "+" is refused as well.
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
    // Checking after each digit keeps value at 65535 or less before the next step, so value * 10 +
    // 9 is at most 655359 and cannot overflow, however long the text is.
    if (value > 65535) return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace orvel_nuv::pages::devices
