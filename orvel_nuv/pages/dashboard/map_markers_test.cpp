/*
 * Checks where devices are placed, which of them a search marks, and when event markers appear and
 * go. The tests that build events use a fixture for the wall clock, so reading ages are whole
 * seconds, while the runtime clock keeps running and is compared by bounds or order.
 * EventAppearances is passed from one build to the next where its memory is what is tested.
 */
#include "orvel_nuv/pages/dashboard/map_markers.h"
#include "orvel_nuv/pages/dashboard/testing/dashboard_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "qelt2/async_runtime/clock.h"
#include "qelt2/testing/wait_until.h"

namespace orvel_nuv::pages::dashboard {
namespace {

using Kind = models::PollStatus::Kind;
using models::ResourceType;

using testing::device;
using testing::NOW;
using testing::reading_of;

// Heating is the default kind, which is why the marker colour expected below is that kind's.
models::Device device_of(int n, std::string name, std::optional<std::string> location = std::nullopt,
                         ResourceType kind = ResourceType::Heating) {
  models::Device d;
  d.id = device(n);
  d.name = std::move(name);
  d.location = std::move(location);
  d.resource_type = kind;
  return d;
}

models::Facility facility_at(std::optional<double> lat, std::optional<double> lng, std::vector<int> linked) {
  models::Facility f;
  f.lat = lat;
  f.lng = lng;
  for (int n : linked) f.linked_device_ids.push_back(device(n));
  return f;
}

struct DashboardMap : ::testing::Test {
  testing::WallClockAtNow now;
};

TEST(DashboardMapPlaces, DevicesStandWhereTheLastPlacedFacilityLinkingThemIs) {
  // Device 2 is linked twice and takes the later place. Device 3's only facility has no latitude,
  // so it stays unplaced.
  const DevicePositions positions = device_positions({facility_at(51.0, 71.0, {1, 2}), facility_at(std::nullopt, 70.0, {3}),
                                                      facility_at(52.0, 72.0, {2})});
  EXPECT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions.at(device(1)), (LatLng{51.0, 71.0}));
  EXPECT_EQ(positions.at(device(2)), (LatLng{52.0, 72.0}));
  // Both devices share one point, so the mean is exact and can be compared with ==.
  EXPECT_EQ(initial_map_view(device_positions({facility_at(51.0, 71.0, {1, 2})})), (MapStart{51.0, 71.0, 12}));
  EXPECT_EQ(initial_map_view({}), (MapStart{53.2144, 63.6246, 11}));
  const std::vector<models::Device> devices{device_of(1, "a"), device_of(3, "c"), device_of(4, "d")};
  // Device 3 has no usable facility and device 4 is linked by none; "d" in second place shows that
  // list order is kept.
  const auto unplaced = devices_without_position(devices, positions);
  ASSERT_EQ(unplaced.size(), 2u);
  EXPECT_EQ(unplaced[1]->name, "d");
}

TEST_F(DashboardMap, SearchMarkersNeedTwoCharactersAndEventMarkersTheWindow) {
  const std::vector<models::Device> devices{device_of(1, "Карат Абая", "ул. Абая, 1"), device_of(2, "СКС", "пр. Достык"),
                                            device_of(3, "Без места", "Абая")};
  const DevicePositions positions = device_positions({facility_at(51.0, 71.0, {1, 2})});
  // No readings are passed, so every label comes from a search marker.
  auto labels = [&](std::string_view query) {
    std::vector<std::string> out;
    EventAppearances appearances;
    for (const auto& m : events_map_markers(devices, positions, {}, query, 10, appearances))
      out.push_back(m.label.value_or(""));
    return out;
  };
  // Trimming leaves one letter, which is two bytes long but a single character.
  EXPECT_TRUE(labels(" А ").empty());
  // Device 3's location holds the query too, yet it has no position and so no marker.
  EXPECT_EQ(labels("  аБ "), (std::vector<std::string>{"Карат Абая"}));
  // Matches through the location alone, as the name doesn't hold the query.
  EXPECT_EQ(labels("ДОСТ"), (std::vector<std::string>{"СКС"}));

  // Ages 3 and 9 are inside the 10 s window; 10 is not; device 8 is unlisted; 3 is unplaced.
  const auto before = qelt2::async_runtime::runtime_clock().now();
  // The build reads the runtime clock somewhere between `before` and `after`, so each instant is
  // checked against both ends. Age 3 in a 10 s window puts the start 3 s before that reading of
  // the clock and the end 7 s after it. The reading aged 10 falls exactly on the cutoff, and the
  // comparison is strict.
  EventAppearances appearances;
  const auto markers = events_map_markers(
      devices, positions, {reading_of(1, 3), reading_of(2, 9, Kind::Timeout), reading_of(1, 10), reading_of(8, 1), reading_of(3, 1)},
      "", 10, appearances);
  const auto after = qelt2::async_runtime::runtime_clock().now();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].color, qelt2::Color::from_hex("#EF6C00"));
  EXPECT_FALSE(markers[0].pulse);
  EXPECT_EQ(markers[0].size, 16);
  EXPECT_GE(*markers[0].added_at, before - std::chrono::seconds(3));
  EXPECT_LE(*markers[0].added_at, after - std::chrono::seconds(3));
  EXPECT_GE(*markers[0].removed_at, before + std::chrono::seconds(7));
  EXPECT_LE(*markers[0].removed_at, after + std::chrono::seconds(7));
  // A status other than Ok replaces the kind's colour and makes the marker pulse.
  EXPECT_EQ(markers[1].color, qelt2::Color::from_hex("#EF4444"));
  EXPECT_TRUE(markers[1].pulse);
}

// A reading stamped ahead of the clock is 0 s old at every build: it keeps the instant it first
// appeared at, and the list remembers only the events it shows.
TEST_F(DashboardMap, AnEventKeepsItsAppearInstantAcrossBuildsOfTheList) {
  const std::vector<models::Device> devices{device_of(1, "a"), device_of(2, "b")};
  const DevicePositions positions = device_positions({facility_at(51.0, 71.0, {1, 2})});
  EventAppearances appearances;
  const auto first = events_map_markers(devices, positions, {reading_of(1, -60), reading_of(2, 4)}, "", 10, appearances);
  ASSERT_EQ(first.size(), 2u);
  const auto start = qelt2::async_runtime::runtime_clock().now();
  // Without a later clock value the second build could compute the same instant afresh, and the
  // equality below would hold even if nothing were remembered.
  qelt2::testing::wait_until([&] { return qelt2::async_runtime::runtime_clock().now() > start; });
  // Leaves out device 2's reading, so its entry must go from `appearances` while device 1's stays.
  const auto again = events_map_markers(devices, positions, {reading_of(1, -60)}, "", 10, appearances);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].added_at, first[0].added_at);
  EXPECT_EQ(appearances.size(), 1u) << "the event no longer listed is forgotten";
  // The age is still 4 s, but it is now taken from a later runtime instant, so the new start lies
  // after the first one.
  const auto later = events_map_markers(devices, positions, {reading_of(2, 4)}, "", 10, appearances);
  EXPECT_GT(*later[0].added_at, *first[1].added_at) << "an event listed again appears anew";
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
