#pragma once

// The toolbar's device drop-down: one item per device of the list, its value the position.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/context/app_ctx.h"
#include "qelt2/widgets/input/dropdown_item.h"

namespace orvel_nuv::pages::readings {

// "name (serial)", or the name alone without a serial number; values "0", "1", ...
std::vector<qelt2::widgets::input::DropdownItem> device_choices(const context::DeviceList& devices);

// The position of the chosen device as the drop-down's value; empty when none is chosen or it
// is not in the list.
std::string device_choice_value(const context::DeviceList& devices, const std::optional<json::Uuid>& device);

// Chooses the device at the picked position of the list as it is now; a text that is no index
// below the list's length changes nothing.
void select_readings_device(const qelt2::signal::Signal<context::DeviceList>& devices,
                            const qelt2::signal::Signal<std::optional<json::Uuid>>& selected, std::string_view choice);

}  // namespace orvel_nuv::pages::readings
