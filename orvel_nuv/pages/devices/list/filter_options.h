#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "orvel_nuv/models/device.h"
#include "qelt2/widgets/input/dropdown_item.h"

namespace orvel_nuv::pages::devices {

// The distinct non-empty address texts of the devices (as the IP column shows them), in byte order.
std::vector<std::string> collect_host_options(std::span<const models::Device> devices);
// The distinct ports the devices are dialled at or listen on, ascending.
std::vector<std::uint16_t> collect_port_options(std::span<const models::Device> devices);

// Options whose value and label are the text itself, or the port in decimal.
std::vector<qelt2::widgets::input::DropdownItem> string_options(std::span<const std::string> texts);
std::vector<qelt2::widgets::input::DropdownItem> number_options(std::span<const std::uint16_t> ports);

}  // namespace orvel_nuv::pages::devices
