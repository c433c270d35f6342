/*
 * Checks the dashboard's summary figures: how many listed devices are online, and how many devices
 * there are of each resource kind. The online cases run with the wall clock held at NOW, so the
 * age given to reading_of is the exact age the count sees.
 */
#include "orvel_nuv/pages/dashboard/summary_counts.h"
#include "orvel_nuv/pages/dashboard/testing/dashboard_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>


namespace orvel_nuv::pages::dashboard {
namespace {

using Kind = models::PollStatus::Kind;
using models::ResourceType;

using testing::device;
using testing::NOW;
using testing::reading_of;

models::Device device_of(int n, ResourceType kind = ResourceType::Heating) {
  models::Device d;
  // The number must be a single digit, because the fixture appends it to a 35-character prefix and
  // a UUID has 36.
  d.id = device(n);
  d.resource_type = kind;
  return d;
}

struct DashboardSummary : ::testing::Test {
  testing::WallClockAtNow now;
};

TEST_F(DashboardSummary, OnlineDevicesHaveAnOkReadingStrictlyInsideTheWindow) {
  const std::vector<models::Device> devices{device_of(1), device_of(2), device_of(3), device_of(4)};
  struct Case {
    const char* what;
    std::vector<models::Reading> readings;
    std::size_t online;
  };
  // The window is open at its old end: with 3600 seconds, an age of 3600 is out and 3599 is in. In
  // the last case device 8 is not listed, so the count of 1 comes from device 2.
  const Case cases[] = {
      {"a reading exactly at the window's edge is stale", {reading_of(1, 3600)}, 0},
      {"a second younger counts", {reading_of(1, 3599)}, 1},
      {"fresh faults do not make a device online", {reading_of(1, 1, Kind::Timeout)}, 0},
      {"several readings of one device count it once", {reading_of(1, 1), reading_of(1, 2), reading_of(1, 3)}, 1},
      {"a reading of an unlisted device adds nothing", {reading_of(8, 1), reading_of(2, 59)}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(online_device_count(devices, c.readings, 3600), c.online) << c.what;
  EXPECT_EQ(online_device_count({}, {reading_of(1, 1)}, 3600), 0u);
  // The window is the staleness threshold the unread tab uses.
  EXPECT_EQ(online_device_count(devices, {reading_of(1, 86'399)}, 86'400), 1u);
}

TEST(DashboardSummaryCounts, ResourceKindsCountInDashboardOrder) {
  const std::vector<models::Device> devices{device_of(1, ResourceType::ColdWater), device_of(2, ResourceType::Automation),
                                            device_of(3, ResourceType::ColdWater), device_of(4, ResourceType::Heating)};
  // Slots follow the dashboard's order, not the input's: one heating, two cold water, one
  // automation in the last slot.
  EXPECT_EQ(resource_counts(devices), (std::array<std::size_t, 5>{1, 2, 0, 0, 1}));
  EXPECT_EQ(resource_counts({}), (std::array<std::size_t, 5>{}));
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
