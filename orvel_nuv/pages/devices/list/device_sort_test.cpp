/*
 * Checks the completeness score and the position orders built on it. Fixture makes devices whose
 * position, name and id number agree, with a status where one is given, and sorted() runs
 * sort_devices from list order. Expected lists are therefore positions, and equal keys show up as
 * ascending positions.
 */
#include "orvel_nuv/pages/devices/list/device_sort.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/device_fixture.h"

namespace orvel_nuv::pages::devices {
namespace {

using config::DeviceSortOrder;
using models::testing::Counts;

// Devices named after their list position, with the given statuses by position.
struct Fixture {
  std::vector<models::Device> devices;
  models::ReadingStatusIndex statuses;

  explicit Fixture(std::vector<std::optional<Counts>> counts) {
    for (std::uint32_t n = 0; n < counts.size(); ++n) {
      devices.push_back(models::testing::client_device(std::to_string(n)));
      devices.back().id = models::testing::device_id(n);
      // A nullopt leaves the device out of the index altogether, which is a different case from a
      // status with zero counts.
      if (counts[n]) statuses[devices.back().id] = models::testing::status_of(devices.back().id, *counts[n]);
    }
  }

  std::vector<std::size_t> sorted(DeviceSortOrder order) const {
    std::vector<std::size_t> positions(devices.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    sort_devices(positions, devices, order, statuses);
    return positions;
  }
};

TEST(ReadingCompleteness, WeighsHourlyAndDailyAndCapsOnlyTheSum) {
  struct Case {
    Counts counts;
    double score;
  };
  // The second case sums to 48 / 24 * 0.7 = 1.4 and is capped to 1.0, while the third keeps 2 *
  // 0.3 = 0.6, above the daily weight, because single shares are not capped. The last uses counts
  // near the 32-bit limit, which the division in double handles without overflow.
  const Case cases[] = {
      {{.hourly = 12, .hourly_expected = 24, .daily = 1, .daily_expected = 1}, 12.0 / 24.0 * 0.7 + 0.3},
      {{.hourly = 48, .hourly_expected = 24, .daily = 0, .daily_expected = 1}, 1.0},
      {{.hourly = 0, .hourly_expected = 0, .daily = 2, .daily_expected = 1}, 0.6},
      {{.hourly = 30, .hourly_expected = 24}, 0.875},
      {{.hourly = 5, .daily = 5, .monthly = 9, .errors = 9}, 0.0},
      {{.hourly = 4'000'000'000u, .hourly_expected = 1, .daily = 4'000'000'000u, .daily_expected = 1}, 1.0},
  };
  for (const Case& c : cases) {
    const Fixture fixture({c.counts});
    EXPECT_DOUBLE_EQ(reading_completeness(models::testing::device_id(0), fixture.statuses), c.score);
  }
  const Fixture half({Counts{.hourly = 12, .hourly_expected = 24, .daily = 1, .daily_expected = 1}});
  // In floating point 0.35 + 0.3 lands just below 0.65, so a threshold test of >= 0.65 would fail
  // for this device.
  EXPECT_LT(reading_completeness(models::testing::device_id(0), half.statuses), 0.65);
  EXPECT_EQ(reading_completeness(models::testing::device_id(5), half.statuses), 0.0);
}

TEST(DeviceSort, NamesSortByBytesAndTiesKeepListOrder) {
  Fixture fixture({std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  const char* names[] = {"b", "B", "a", "ab", "Яблоко", "a"};
  for (std::size_t i = 0; i < std::size(names); ++i) fixture.devices[i].name = names[i];
  // Upper-case "B" sorts before lower-case letters, "a" before the longer "ab", and Cyrillic after
  // ASCII because its UTF-8 bytes are higher. The two "a" names stay as 2, 5.
  EXPECT_EQ(fixture.sorted(DeviceSortOrder::NameAsc), (std::vector<std::size_t>{1, 2, 5, 3, 0, 4}));
}

TEST(DeviceSort, CompletenessOrdersRankScoresAndKeepTiesInListOrder) {
  // 0.0 without a status, 1.0, 0.0 with nothing expected, 0.35.
  const Fixture fixture({std::nullopt, Counts{.hourly = 24, .hourly_expected = 24, .daily = 1, .daily_expected = 1},
                         Counts{.hourly = 5, .daily = 5}, Counts{.hourly = 12, .hourly_expected = 24}});
  EXPECT_EQ(fixture.sorted(DeviceSortOrder::ReadingComplete), (std::vector<std::size_t>{1, 3, 0, 2}));
  // Not the mirror of the order above: the two 0.0 devices stay as 0, 2 in both directions, which
  // reversing a sorted list would break.
  EXPECT_EQ(fixture.sorted(DeviceSortOrder::ReadingIncomplete), (std::vector<std::size_t>{0, 2, 3, 1}));
}

TEST(DeviceSort, ErrorsGoMostFirstAndADeviceWithoutStatusCountsNone) {
  const Fixture fixture({Counts{.errors = 3}, std::nullopt, Counts{.errors = 5}, Counts{.errors = 3}});
  EXPECT_EQ(fixture.sorted(DeviceSortOrder::ErrorsDesc), (std::vector<std::size_t>{2, 0, 3, 1}));
}

TEST(DeviceSort, ShortListsAndListsWithoutStatusesStayAsTheyAre) {
  const Fixture fixture({std::nullopt, std::nullopt, std::nullopt});
  for (auto order :
       {DeviceSortOrder::ReadingComplete, DeviceSortOrder::ReadingIncomplete, DeviceSortOrder::ErrorsDesc}) {
    // Starts out of list order, so a sort that broke ties by position would return 0, 1, 2 and be
    // caught.
    std::vector<std::size_t> positions{2, 0, 1};
    sort_devices(positions, fixture.devices, order, fixture.statuses);
    EXPECT_EQ(positions, (std::vector<std::size_t>{2, 0, 1}));
  }
  std::vector<std::size_t> one{2};
  sort_devices(one, fixture.devices, DeviceSortOrder::NameAsc, fixture.statuses);
  EXPECT_EQ(one, std::vector<std::size_t>{2});
  std::vector<std::size_t> none;
  sort_devices(none, fixture.devices, DeviceSortOrder::NameAsc, fixture.statuses);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
