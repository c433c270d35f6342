/*
 * Runs the drop-down's three functions on one list whose devices have a serial number, an empty
 * one and none. Labels and values are checked first, then the way from an id to a position, then
 * the way from a picked text to an id.
 */
#include "orvel_nuv/pages/readings/device_choice.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvel_nuv::pages::readings {
namespace {

context::DeviceList three_devices() {
  std::vector<models::Device> devices(3);
  const char* names[] = {"Узел-7", "ВКТ-9", "Meter"};
  const std::optional<std::string> serials[] = {"SN-1", "", std::nullopt};
  for (std::size_t i = 0; i < devices.size(); ++i) {
    // The ids end in 1, 2 and 3, so the one ending in 9 used below is well formed but not in the
    // list.
    devices[i].id = json::Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(i + 1)).value();
    devices[i].name = names[i];
    devices[i].serial_number = serials[i];
  }
  return std::make_shared<const std::vector<models::Device>>(std::move(devices));
}

TEST(DeviceChoice, ADeviceIsListedWithItsSerialNumberOnlyWhenItHasOne) {
  const auto items = device_choices(three_devices());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].value, "0");
  EXPECT_EQ(items[0].label, "Узел-7 (SN-1)");
  EXPECT_EQ(items[1].label, "ВКТ-9");
  EXPECT_EQ(items[2].value, "2");
  EXPECT_EQ(items[2].label, "Meter");
  EXPECT_TRUE(device_choices(nullptr).empty());
}

TEST(DeviceChoice, TheChosenDeviceShowsAsItsPositionOrAsNothing) {
  const auto devices = three_devices();
  EXPECT_EQ(device_choice_value(devices, (*devices)[1].id), "1");
  EXPECT_EQ(device_choice_value(devices, std::nullopt), "");
  EXPECT_EQ(device_choice_value(devices, json::Uuid::parse("00000000-0000-4000-8000-000000000009").value()), "");
}

TEST(DeviceChoice, ADeviceIsChosenOnlyByAnIndexInsideTheList) {
  const qelt2::signal::Signal<context::DeviceList> devices(three_devices());
  const qelt2::signal::Signal<std::optional<json::Uuid>> selected(std::nullopt);
  // "3" is one past the last position, "2a" only begins like an index, and the last number is 2 to
  // the 64th, too large for 64 bits.
  for (const char* unchanged : {"3", "2a", "", "-1", "+", "18446744073709551616"}) {
    select_readings_device(devices, selected, unchanged);
    EXPECT_EQ(selected.get_untracked(), std::nullopt) << unchanged;
  }
  // A leading plus is accepted before digits, so this picks the third device.
  select_readings_device(devices, selected, "+2");
  EXPECT_EQ(selected.get_untracked(), (*devices.get_untracked())[2].id);
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
