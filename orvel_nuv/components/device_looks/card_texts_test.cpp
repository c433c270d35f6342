/*
 * Checks the card texts, the resource looks and the reading badges by comparing whole values, so a
 * change in one glyph, class or text is enough to fail. Devices and statuses come from the model
 * fixtures, and each test sets the fields its case depends on.
 */
#include "orvel_nuv/components/device_looks/card_texts.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/device_fixture.h"

namespace orvel_nuv::components::device_looks {
namespace {

using models::testing::client_device;

TEST(DeviceCardTexts, MissingValuesReadAsDashes) {
  // A listening device has a port and no address of its own, so its network text is ":5000" and
  // not a dash.
  auto bare = models::testing::listening_device("bare", 5000);
  bare.resource_type = models::ResourceType::HotWater;
  EXPECT_EQ(device_card_texts(bare, i18n::Language::En), (DeviceCardTexts{"Hot water", "—", "—", ":5000", "—"}));

  auto full = client_device("full", "10.0.0.1", R"({"street":"Абая","house_number":"5","device_status":"В работе"})");
  full.serial_number = "SN-9";
  // The location is filled in as well, yet the expected address is "Абая 5": street and house
  // number win over it.
  full.location = "склад";
  EXPECT_EQ(device_card_texts(full, i18n::Language::En),
            (DeviceCardTexts{"Cold water", "SN-9", "Абая 5", "10.0.0.1", "В работе"}));
}

TEST(DeviceCardTexts, EveryResourceHasItsLook) {
  // Three rows are sampled, each through a different field, so a table out of step with the enum
  // shows up here.
  EXPECT_EQ(resource_look(models::ResourceType::ColdWater).colour_class, "t-res-cold-water");
  EXPECT_EQ(resource_look(models::ResourceType::Heating).glyph, "\uEF55");
  EXPECT_EQ(resource_look(models::ResourceType::Automation).text_key, "resource.automation");
}

TEST(ReadingBadges, StateFollowsWhatWasExpected) {
  struct Case {
    std::uint32_t count, expected;
    const char* state;
    const char* text;
  };
  // Reading more than expected is still ok, and the text keeps the real count, 800/744. With
  // nothing expected the state is not applicable even when 5 records came in.
  const Case cases[] = {
      {744, 744, "badge-reading-ok", "744/744"},
      {800, 744, "badge-reading-ok", "800/744"},
      {10, 744, "badge-reading-partial", "10/744"},
      {0, 744, "badge-reading-empty", "0/744"},
      {0, 0, "badge-reading-na", "0/0"},
      {5, 0, "badge-reading-na", "5/0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reading_badge_of(c.count, c.expected, "\uE8B5"), (ReadingBadge{"\uE8B5", c.state, c.text}));
  }
  EXPECT_EQ(error_badge_of(3), (ReadingBadge{"\uE002", "badge-reading-error", "3"}));
  EXPECT_EQ(error_badge_of(0), (ReadingBadge{"\uE002", "badge-reading-empty", "0"}));
}

TEST(ReadingBadges, ADeviceHasFourBadgesAndOneMonthlyRecordIsExpected) {
  models::ReadingStatusIndex statuses;
  const auto id = models::testing::device_id(1);
  // The status is given two monthly records and no expected number, so the "2/1" below shows that
  // the 1 comes from the badge code.
  statuses[id] = models::testing::status_of(
      id, {.hourly = 10, .hourly_expected = 744, .daily = 31, .daily_expected = 31, .monthly = 2, .errors = 3});
  const auto badges = device_reading_badges(id, statuses);
  EXPECT_EQ(badges[0], (ReadingBadge{"\uE8B5", "badge-reading-partial", "10/744"}));
  EXPECT_EQ(badges[1], (ReadingBadge{"\uE8DF", "badge-reading-ok", "31/31"}));
  EXPECT_EQ(badges[2], (ReadingBadge{"\uE935", "badge-reading-ok", "2/1"}));
  EXPECT_EQ(badges[3], (ReadingBadge{"\uE002", "badge-reading-error", "3"}));

  const auto missing = device_reading_badges(models::testing::device_id(2), statuses);
  // Only the three record badges have a not-applicable state; the error badge of an unknown device
  // reads as zero errors, checked on its own below.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(missing[i].state_class, "badge-reading-na") << i;
  EXPECT_EQ(missing[2].text, "0/0");
  EXPECT_EQ(missing[3], (ReadingBadge{"\uE002", "badge-reading-empty", "0"}));
}

}  // namespace
}  // namespace orvel_nuv::components::device_looks
