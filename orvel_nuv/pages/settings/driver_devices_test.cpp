/*
 * Checks both steps of the tooltip's data on hand-made values: which readings make a device
 * online, and how matching devices are split into listed and counted ones.
 */
#include "orvel_nuv/pages/settings/driver_devices.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orvel_nuv::pages::settings {
namespace {

using namespace std::chrono_literals;

// Ids differ in the last byte alone, which is enough to tell devices apart.
json::Uuid uuid(std::uint8_t n) {
  json::Uuid id;
  id.bytes[15] = n;
  return id;
}

models::Reading reading(std::uint8_t device, json::DateTime at, models::PollStatus::Kind kind) {
  models::Reading r;
  r.device_id = uuid(device);
  r.timestamp = at;
  r.status.kind = kind;
  return r;
}

TEST(DriverDevices, ADeviceIsOnlineWithASuccessfulReadingOfTheLastHour) {
  const json::DateTime now{std::chrono::sys_seconds(1'800'000'000s)};
  auto ago = [&](std::chrono::seconds s) { return json::DateTime{now.seconds - s}; };
  // Only device 1 passes: 2 is recent but timed out, 3 is 61 minutes old, and 4 is exactly 3600
  // seconds old, which the strict comparison leaves out.
  const auto online = online_devices({reading(1, ago(59min), models::PollStatus::Kind::Ok),
                                      reading(2, ago(30min), models::PollStatus::Kind::Timeout),
                                      reading(3, ago(61min), models::PollStatus::Kind::Ok),
                                      reading(4, ago(3600s), models::PollStatus::Kind::Ok)},
                                     now);
  EXPECT_EQ(online, (std::set<json::Uuid>{uuid(1)}));
}

TEST(DriverDevices, TwentyMatchingDevicesAreListedAndTheRestCounted) {
  std::vector<models::Device> devices;
  for (std::uint8_t i = 0; i < 27; ++i) {
    models::Device d;
    d.id = uuid(i);
    d.name = "d" + std::to_string(i);
    // Devices 0 to 24 match and 25 and 26 are custom, so 25 - 20 = 5 remain uncounted by name.
    d.device_type.model = i < 25 ? models::DeviceType::Model::Karat307 : models::DeviceType::Model::Custom;
    // Set on all 27, so the custom two differ from the others by model alone.
    d.device_type.custom = "karat307";
    devices.push_back(d);
  }
  const DriverDevices found = driver_devices(devices, "karat307", {uuid(3)});
  ASSERT_EQ(found.listed.size(), 20u);
  EXPECT_EQ(found.not_listed, 5u) << "custom models never match, even with the same text";
  EXPECT_EQ(found.listed[3], (DriverDeviceLine{"d3", true}));
  EXPECT_FALSE(found.listed[4].online);
  EXPECT_TRUE(driver_devices(devices, "Karat307", {}).listed.empty()) << "the type is compared exactly";
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
