#include "orvel_nuv/pages/dashboard/event_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/pages/dashboard/testing/dashboard_fixtures.h"

namespace orvel_nuv::pages::dashboard {
namespace {

using Kind = models::PollStatus::Kind;

using testing::device;
using testing::NOW;

struct Stamp {
  std::int64_t secs;
  std::uint32_t nanos = 0;
};

struct At {
  int dev;
  Stamp at;
  Kind kind = Kind::Timeout;
};

// Readings told apart by their position, kept as the name of their one value.
std::vector<models::Reading> readings_of(const std::vector<At>& list) {
  std::vector<models::Reading> out;
  for (const At& a : list) {
    models::Reading& r = out.emplace_back();
    r.device_id = device(a.dev);
    r.timestamp = {std::chrono::sys_seconds{std::chrono::seconds{a.at.secs}}, a.at.nanos};
    r.status.kind = a.kind;
    r.values.emplace_back().name = std::to_string(out.size() - 1);
  }
  return out;
}

std::vector<std::size_t> tags(const std::vector<DeviceEvent>& events) {
  std::vector<std::size_t> out;
  for (const DeviceEvent& e : events) {
    EXPECT_EQ(e.device_id, e.reading.device_id);
    out.push_back(std::stoul(e.reading.values.at(0).name));
  }
  return out;
}

// The wall clock stands at NOW (and a quarter second) for the fault window.
struct DashboardFaultEvents : ::testing::Test {
  testing::WallClockAtNow now{std::chrono::milliseconds{250}};
};

TEST(DashboardEvents, RecentEventsAreTheNewestInStableOrder) {
  // Device 2's readings share one instant; a fault counts like any other reading here.
  const auto readings =
      readings_of({{1, {10}, Kind::Ok}, {2, {30}}, {3, {20}, Kind::Ok}, {2, {30}, Kind::Ok}, {1, {5}, Kind::CrcError}});
  EXPECT_EQ(tags(derive_recent_events(readings, 30)), (std::vector<std::size_t>{1, 3, 2, 0, 4}));
  EXPECT_EQ(tags(derive_recent_events(readings, 2)), (std::vector<std::size_t>{1, 3}));
  EXPECT_TRUE(derive_recent_events({}, 30).empty());

  // 31 readings, the oldest last: it is the one left out.
  std::vector<At> many;
  for (std::int64_t i = 0; i < 31; ++i) many.push_back({1, {1000 - i}});
  const auto recent = tags(derive_recent_events(readings_of(many), 30));
  ASSERT_EQ(recent.size(), 30u);
  EXPECT_EQ(recent.front(), 0u);
  EXPECT_EQ(recent.back(), 29u);
}

TEST_F(DashboardFaultEvents, EachDevicesNewestFaultInsideTheWindowComesNewestFirst) {
  const std::int64_t cutoff = NOW - 100;
  struct Case {
    const char* what;
    std::vector<At> readings;
    std::uint64_t window;
    std::vector<std::size_t> expected;
  };
  const Case cases[] = {
      {"ok readings are no faults",
       {{1, {NOW - 10}, Kind::Ok}, {2, {NOW - 20}, Kind::ConnectionError}, {3, {NOW - 5}, Kind::DeviceError}},
       100,
       {2, 1}},
      {"the cutoff itself is outside; now less the window keeps its fraction",
       {{1, {cutoff, 250'000'000}}, {2, {cutoff, 250'000'001}}, {3, {cutoff - 1}}},
       100,
       {1}},
      {"a device's newest fault wins, in any list order",
       {{1, {NOW - 50}}, {1, {NOW - 10}}, {2, {NOW - 30}}, {1, {NOW - 40}}},
       100,
       {1, 2}},
      {"of one device's faults at one instant the first stays",
       {{1, {NOW - 10}}, {1, {NOW - 10}}, {1, {NOW - 90}}},
       100,
       {0}},
      {"a zero window keeps only what is stamped after now", {{1, {NOW}}, {2, {NOW + 5}}}, 0, {1}},
      {"a window past the earliest date counts from there",
       {{1, {json::days_from_civil(json::DateTime::MIN_YEAR, 1, 1) * 86400 + 1}}, {2, {NOW - 1}}},
       std::numeric_limits<std::uint64_t>::max(),
       {1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tags(derive_fault_events(readings_of(c.readings), c.window)), c.expected) << c.what;
  }
  EXPECT_TRUE(derive_fault_events({}, 86400).empty());
}

std::vector<models::Device> devices_of(std::initializer_list<int> ns) {
  std::vector<models::Device> out;
  for (int n : ns) out.emplace_back().id = device(n);
  return out;
}

TEST_F(DashboardFaultEvents, UnreadAndFaultyDevicesCountFromTheSameWindowEdge) {
  const auto devices = devices_of({1, 2, 3, 4});
  // Device 1 read inside; 2 read exactly at the cutoff; 3 only faulty inside (twice); 4 never.
  const auto readings = readings_of({{1, {NOW - 59}, Kind::Ok},
                                     {2, {NOW - 60, 250'000'000}, Kind::Ok},
                                     {3, {NOW - 10}},
                                     {3, {NOW - 20}, Kind::CrcError},
                                     {9, {NOW - 5}}});
  EXPECT_EQ(unread_device_ids(devices, readings, 60), (std::vector<json::Uuid>{device(2), device(3), device(4)}));
  EXPECT_EQ(unread_device_count(devices, readings, 60), 3u);
  // Faults of an unlisted device count too; one device counts once.
  EXPECT_EQ(fault_device_count(readings, 60), 2u);
  EXPECT_EQ(fault_device_count(readings, 15), 2u);
  EXPECT_EQ(fault_device_count(readings, 5), 0u);
  EXPECT_EQ(unread_device_count(devices, {}, 60), 4u);
  EXPECT_EQ(unread_device_count({}, readings, 60), 0u);
  EXPECT_EQ(unread_device_count(devices, readings, std::numeric_limits<std::uint64_t>::max()), 2u);
}

TEST(DashboardEvents, LastOkTimesKeepEachDevicesNewestOkReadingOfAnyAge) {
  const auto readings = readings_of({{1, {100}, Kind::Ok}, {1, {300}, Kind::Ok}, {1, {200}, Kind::Ok}, {1, {400}}, {2, {5}}});
  const LastOkTimes times = last_ok_times(readings);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times.at(device(1)).seconds.time_since_epoch().count(), 300);
}

TEST(EventLists, NewestFirstKeepsReadingsOfOneInstantInTheirOrder) {
  std::vector<models::Reading> readings(4);
  const auto at = [](std::int64_t s) { return json::DateTime{std::chrono::sys_seconds{std::chrono::seconds{s}}, 0}; };
  readings[0].timestamp = at(10);
  readings[1].timestamp = at(30);
  readings[2].timestamp = at(10);
  readings[3].timestamp = at(20);
  // Each reading is told by how many values it carries.
  for (std::size_t i = 0; i < readings.size(); ++i) readings[i].values.resize(i);
  std::stable_sort(readings.begin(), readings.end(), newest_reading_first);
  std::vector<std::size_t> order;
  for (const auto& r : readings) order.push_back(r.values.size());
  EXPECT_EQ(order, (std::vector<std::size_t>{1, 3, 0, 2}));
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
