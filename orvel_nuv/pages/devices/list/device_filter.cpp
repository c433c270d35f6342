/*
 * Decides which devices the list shows, reads the filter bar's texts and makes the options it
 * offers. Both filter_devices overloads run the filter bar, then the search, then the reading
 * status over each position; one lowers the devices' texts as it goes, the other asks a prepared
 * index. They share passes_filter_bar and positions_passing, and a change to how one compares
 * texts has to be matched in the other for the results to stay equal. No state is kept between
 * calls.
 */
#include "orvel_nuv/pages/devices/list/device_filter.h"

#include <algorithm>
#include <string>
#include <variant>

#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/models/device_texts.h"
#include "orvel_nuv/pages/devices/list/searched_texts.h"
#include "qelt2/core/fatal.h"
#include "qelt2/core/unicode.h"

namespace orvel_nuv::pages::devices {

using components::device_looks::device_type_from_display_name;
using config::ReadingCompleteness;
using models::ServerConnection;
using qelt2::widgets::input::DropdownItem;

namespace {

// The needle must be lowered already, since an upper-case letter in it would find nothing in the
// lowered text.
bool contains_lowered(std::string_view text, std::string_view lowered_needle) {
  return qelt2::unicode::to_lower(text).find(lowered_needle) != std::string::npos;
}

// The names cross over: a device holding a ServerConnection is the one that connects, so it passes
// the Client filter. Any other filter value takes the exact opposite, so a device never passes
// both.
bool connection_kind_matches(config::ConnectionKind filter, const models::Device& device) {
  const bool listening = std::holds_alternative<ServerConnection>(device.connection);
  return filter == config::ConnectionKind::Client ? listening : !listening;
}

// The filter bar's tests, cheapest first; `host_matches` is asked only when a host is set.
template <typename HostMatches>
bool passes_filter_bar(const config::DeviceFilters& filters, const models::Device& device, HostMatches host_matches) {
  if (filters.resource_type && *filters.resource_type != device.resource_type) return false;
  if (filters.device_type && *filters.device_type != device.device_type) return false;
  if (filters.connection_filter && !connection_kind_matches(*filters.connection_filter, device)) return false;
  // The callback may dereference filters.host, as `matches` does, because it is called only after
  // this check.
  if (filters.host && !host_matches()) return false;
  return !filters.port || *filters.port == device_port(device);
}

// The search text lowered once; each searched text is lowered into one reused buffer. An empty
// text never holds a non-empty search text, so empty texts need no test of their own.
class LoweredSearch {
 public:
  explicit LoweredSearch(std::string_view search) : needle_(qelt2::unicode::to_lower(search)) {}

  // Not const, because each call overwrites the shared buffer; one object cannot serve two threads
  // at once.
  bool matches(const models::Device& device) {
    return needle_.empty() || any_searched_text(device, [this](std::string_view text) {
             qelt2::unicode::to_lower_into(text, lowered_);
             return lowered_.find(needle_) != std::string::npos;
           });
  }

 private:
  std::string needle_;
  std::string lowered_;
};

// Asks once per position from 0 upwards, so the result is ascending without a sort.
template <typename Passes>
std::vector<std::size_t> positions_passing(std::size_t count, Passes passes) {
  std::vector<std::size_t> positions;
  for (std::size_t position = 0; position < count; ++position) {
    if (passes(position)) positions.push_back(position);
  }
  return positions;
}

// One count above zero is enough; the expected counts are not looked at.
bool has_data(const models::DeviceReadingStatus& status) {
  return status.hourly_count > 0 || status.daily_count > 0 || status.monthly_count > 0;
}

// Monthly counts play no part: 24 of 24 hourly and 1 of 1 daily is complete without a monthly
// reading. With an expected count of zero a status is never complete, so 5 hourly readings where
// none were expected count as partial.
bool is_complete(const models::DeviceReadingStatus& status) {
  return status.hourly_expected > 0 && status.hourly_count >= status.hourly_expected && status.daily_expected > 0 &&
         status.daily_count >= status.daily_expected;
}

template <typename T>
std::vector<T> sorted_distinct(std::vector<T> values) {
  // std::unique drops only equal neighbours, so the sort has to come first.
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

DropdownItem option(std::string text) { return DropdownItem{text, text, std::nullopt, false}; }

}  // namespace

bool matches(const config::DeviceFilters& filters, const models::Device& device) {
  // The host is lowered again for each device that gets this far; the overload with an index
  // lowers it once for the whole list.
  return passes_filter_bar(filters, device, [&] {
    return contains_lowered(device_meta_ip_text(device), qelt2::unicode::to_lower(*filters.host));
  });
}

// Lowers the search text on every call, so a loop over many devices should keep one LoweredSearch,
// as filter_devices does.
bool device_matches_search(const models::Device& device, std::string_view search) {
  return LoweredSearch(search).matches(device);
}

bool device_reading_status(const models::Device& device, std::optional<ReadingCompleteness> filter,
                           const models::ReadingStatusIndex& statuses) {
  if (!filter) return true;
  const auto entry = statuses.find(device.id);
  // A device without an entry has a null status: it counts as having no data and fails the other
  // three tests.
  const models::DeviceReadingStatus* status = entry == statuses.end() ? nullptr : &entry->second;
  // A complete status has counts above zero, so it also has data; that keeps the first three cases
  // from overlapping.
  switch (*filter) {
    case ReadingCompleteness::NoData: return !status || !has_data(*status);
    case ReadingCompleteness::Partial: return status && has_data(*status) && !is_complete(*status);
    case ReadingCompleteness::Complete: return status && is_complete(*status);
    // Independent of the three cases above: a complete device with one error passes both Complete
    // and WithErrors.
    case ReadingCompleteness::WithErrors: return status && status->error_count > 0;
  }
  return false;
}

std::vector<std::size_t> filter_devices(std::span<const models::Device> devices, const config::DeviceFilters& filters,
                                        std::string_view search, const models::ReadingStatusIndex& statuses) {
  // Made outside the lambda, so the search is lowered once and all devices share its buffer.
  LoweredSearch lowered(search);
  return positions_passing(devices.size(), [&](std::size_t position) {
    const models::Device& device = devices[position];
    return matches(filters, device) && lowered.matches(device) &&
           device_reading_status(device, filters.reading_status_filter, statuses);
  });
}

std::vector<std::size_t> filter_devices(const DeviceListIndex& index, std::span<const models::Device> devices,
                                        const config::DeviceFilters& filters, std::string_view search,
                                        const models::ReadingStatusIndex& statuses) {
  // Positions in the index stand for positions in `devices`. Only the lengths are compared here,
  // so the caller still has to pass the list the index was made from.
  if (index.size() != devices.size()) qelt2::fatal("Device list index used with another device list");
  const std::string needle = qelt2::unicode::to_lower(search);
  // The index is asked with lowered texts. With no host set this one is never used, as
  // passes_filter_bar then skips the address test.
  const std::string host = filters.host ? qelt2::unicode::to_lower(*filters.host) : std::string();
  return positions_passing(devices.size(), [&](std::size_t position) {
    const models::Device& device = devices[position];
    return passes_filter_bar(filters, device, [&] { return index.address_contains(position, host); }) &&
           (needle.empty() || index.search_finds(position, needle)) &&
           device_reading_status(device, filters.reading_status_filter, statuses);
  });
}

void apply_device_type_filter_text(config::DeviceFilters& filters, std::string_view text) {
  filters.device_type = device_type_from_display_name(text);
}

void apply_host_filter_text(config::DeviceFilters& filters, std::string_view text) {
  filters.host = text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void apply_port_filter_text(config::DeviceFilters& filters, std::string_view text) {
  filters.port = read_port_text(text);
}

// Replacing the whole value also resets fields added to the filters later.
void clear_all_filters(config::DeviceFilters& filters) { filters = config::DeviceFilters{}; }

std::optional<std::uint16_t> read_port_text(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  // Tested after the sign is dropped, so a lone "+" gives none just like the empty text.
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    // A second sign, a space or a minus ends here. Leading zeros are fine: "+0080" reads as 80,
    // and "0" reads as port 0.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
    // Checked after each digit, so value is at most 65535 before the next multiplication and never
    // above 655359 after it; a text of any length cannot overflow 32 bits. "65536" goes through
    // 6553 and fails on its last digit.
    if (value > 65535) return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

std::vector<std::string> collect_host_options(std::span<const models::Device> devices) {
  std::vector<std::string> hosts;
  hosts.reserve(devices.size());
  for (const models::Device& device : devices) {
    // Devices without an address text are left out, so the options hold no blank entry.
    if (std::string host = device_meta_ip_text(device); !host.empty()) hosts.push_back(std::move(host));
  }
  return sorted_distinct(std::move(hosts));
}

// Unlike the hosts, no value is left out. Devices on 5001, 5000 and 5001 give 5000 and 5001.
std::vector<std::uint16_t> collect_port_options(std::span<const models::Device> devices) {
  std::vector<std::uint16_t> ports;
  ports.reserve(devices.size());
  for (const models::Device& device : devices) ports.push_back(device_port(device));
  return sorted_distinct(std::move(ports));
}

// Keeps the order and any duplicates it is given; collect_host_options has already sorted and
// thinned its texts.
std::vector<DropdownItem> string_options(std::span<const std::string> texts) {
  std::vector<DropdownItem> options;
  options.reserve(texts.size());
  for (const std::string& text : texts) options.push_back(option(text));
  return options;
}

// The order is kept here as well. Ports sorted as numbers put 5000 before 10000; sorting the
// finished texts would turn them round.
std::vector<DropdownItem> number_options(std::span<const std::uint16_t> ports) {
  std::vector<DropdownItem> options;
  options.reserve(ports.size());
  for (std::uint16_t port : ports) options.push_back(option(std::to_string(port)));
  return options;
}

}  // namespace orvel_nuv::pages::devices
