/*
 * Maps devices to drop-down items and back, with the position in the list as the only link between
 * them. A position means something only for the list it was counted in. A choice is therefore
 * checked against the current list, and what gets stored is the device's id, which still fits
 * after the list is reordered.
 */
#include "orvel_nuv/pages/readings/device_choice.h"

#include <algorithm>

#include <fmt/format.h>

#include "orvel_nuv/components/callbacks.h"

namespace orvel_nuv::pages::readings {

namespace {

std::string device_label(const models::Device& device) {
  // An empty serial number counts as none; otherwise the label would end in "()".
  if (!device.serial_number || device.serial_number->empty()) return device.name;
  return fmt::format("{} ({})", device.name, *device.serial_number);
}

}  // namespace

std::vector<qelt2::widgets::input::DropdownItem> device_choices(const context::DeviceList& devices) {
  std::vector<qelt2::widgets::input::DropdownItem> items;
  if (!devices) return items;
  items.reserve(devices->size());
  for (std::size_t i = 0; i < devices->size(); ++i)
    items.push_back({.value = std::to_string(i), .label = device_label((*devices)[i]), .icon = std::nullopt});
  return items;
}

std::string device_choice_value(const context::DeviceList& devices, const std::optional<json::Uuid>& device) {
  if (!devices || !device) return {};
  const auto found = std::ranges::find(*devices, *device, &models::Device::id);
  return found == devices->end() ? std::string() : std::to_string(found - devices->begin());
}

void select_readings_device(const qelt2::signal::Signal<context::DeviceList>& devices,
                            const qelt2::signal::Signal<std::optional<json::Uuid>>& selected, std::string_view choice) {
  const std::optional<std::size_t> index = components::callbacks::parse_index(choice);
  const context::DeviceList list = devices.get_untracked();
  // The order matters: the list is tested for null before its size is read.
  if (!index || !list || *index >= list->size()) return;
  selected.set_anywhere((*list)[*index].id);
}

}  // namespace orvel_nuv::pages::readings
