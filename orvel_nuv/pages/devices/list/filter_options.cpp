/*
 * Builds the contents of the host and port combo boxes in two steps: the collectors gather values
 * from the devices and reduce them to a sorted list without duplicates, and the option builders
 * turn such a list into drop-down items. The functions share no state. The option builders keep
 * the order they are given, so the sorting has to happen in the collectors.
 */
#include "orvel_nuv/pages/devices/list/filter_options.h"

#include <algorithm>

#include "orvel_nuv/models/device_texts.h"

namespace orvel_nuv::pages::devices {

using qelt2::widgets::input::DropdownItem;

namespace {

// Sorting must come first, because std::unique drops only neighbouring equals: {5000, 502, 5000}
// becomes {502, 5000, 5000} and then {502, 5000}.
template <typename T>
std::vector<T> sorted_distinct(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

DropdownItem option(std::string text) { return DropdownItem{text, text, std::nullopt, false}; }

}  // namespace

std::vector<std::string> collect_host_options(std::span<const models::Device> devices) {
  std::vector<std::string> hosts;
  hosts.reserve(devices.size());
  for (const models::Device& device : devices) {
    if (std::string host = device_meta_ip_text(device); !host.empty()) hosts.push_back(std::move(host));
  }
  return sorted_distinct(std::move(hosts));
}

std::vector<std::uint16_t> collect_port_options(std::span<const models::Device> devices) {
  std::vector<std::uint16_t> ports;
  ports.reserve(devices.size());
  for (const models::Device& device : devices) ports.push_back(device_port(device));
  return sorted_distinct(std::move(ports));
}

std::vector<DropdownItem> string_options(std::span<const std::string> texts) {
  std::vector<DropdownItem> options;
  options.reserve(texts.size());
  for (const std::string& text : texts) options.push_back(option(text));
  return options;
}

std::vector<DropdownItem> number_options(std::span<const std::uint16_t> ports) {
  std::vector<DropdownItem> options;
  options.reserve(ports.size());
  for (std::uint16_t port : ports) options.push_back(option(std::to_string(port)));
  return options;
}

}  // namespace orvel_nuv::pages::devices
