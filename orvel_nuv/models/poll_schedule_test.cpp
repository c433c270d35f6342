/*
 * Checks polling rules and their nested poll periods: defaults, exact output, round trips, error
 * messages and error positions. Rule texts are built by adding members to a fixed set of required
 * ones, so a case shows just what it changes. Periods are also read alone, and the last test reads
 * the same broken periods both alone and inside a rule to compare columns.
 */
#include "orvel_nuv/models/poll_schedule.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <tuple>

#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::message_of;

// The six keys that have no fallback, kept without braces so that rule() can append further
// members.
constexpr std::string_view REQUIRED =
    R"("id":"67e55044-10b1-426f-9247-bb680e5fe0c8","device_ids":[],"interval_secs":3600,"enabled":true,)"
    R"("created_at":"2024-05-01T10:00:00Z","updated_at":"2024-05-01T10:00:00Z")";

// Takes bare members without braces. The comma is added only when there is something to follow it,
// since JSON allows no trailing comma.
std::string rule(std::string_view extra) {
  return "{" + std::string(REQUIRED) + (extra.empty() ? "" : ",") + std::string(extra) + "}";
}

json::Result<PollPeriod> period(std::string_view text) { return json::from_text<PollPeriod>(text); }

TEST(PollScheduleRecord, MinimalRuleDefaultsAndGoldenBody) {
  auto read = PollSchedule::deserialize(rule(""));
  ASSERT_TRUE(read) << read.error().to_string();
  EXPECT_EQ(read->name, "");
  EXPECT_EQ(read->priority, 0);
  EXPECT_EQ(read->poll_period, PollPeriod{});
  // The whole text is compared, which fixes the key order and shows that empty members are written
  // as null and not dropped. The absent period comes out as current_month.
  EXPECT_EQ(read->serialize(),
            R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","name":"","device_ids":[],"interval_secs":3600,)"
            R"("cron_expr":null,"time_of_day":null,"days_of_week":null,"batch_size":null,"batch_pause_secs":null,)"
            R"("priority":0,"color":null,"estimated_duration_secs":null,"enabled":true,"device_type_filter":null,)"
            R"("data_types":null,"poll_period":{"type":"current_month"},"retry_delay_mins":null,)"
            R"("max_devices_per_poll":null,"created_at":"2024-05-01T10:00:00Z","updated_at":"2024-05-01T10:00:00Z"})");
  // An explicit null equals an absent key, tried on one Optional and one OptionalDefault field.
  EXPECT_EQ(PollSchedule::deserialize(rule(R"("cron_expr":null,"data_types":null)")), read);
}

// Uses the largest u32 and u8 values, non-ASCII text, and an empty list, each of which must
// survive reading and writing.
TEST(PollScheduleRecord, FullRuleRoundTrips) {
  auto read = PollSchedule::deserialize(rule(
      R"("name":"Ночь","days_of_week":[],"batch_size":4294967295,"priority":255,)"
      R"("device_type_filter":["tv7",{"custom":"X"}],"data_types":["hourly","daily"],)"
      R"("poll_period":{"from":"2024-05-01T00:00:00+03:00","type":"date_range"})"));
  ASSERT_TRUE(read) << read.error().to_string();
  // Holds only if the optional has a value: an empty list of days is different from no list, and
  // is written as [] and not null.
  EXPECT_EQ(read->days_of_week, std::vector<std::uint8_t>{});
  EXPECT_EQ(read->priority, 255);
  ASSERT_TRUE(read->device_type_filter);
  EXPECT_EQ((*read->device_type_filter)[1].custom, "X");
  const std::string text = read->serialize();
  EXPECT_NE(text.find(R"("days_of_week":[])"), std::string::npos);
  // Times are written in UTC, so midnight at +03:00 becomes 21:00 of the day before. The tag moves
  // to the front, and the absent `to` is written as null.
  EXPECT_NE(text.find(R"("poll_period":{"type":"date_range","from":"2024-04-30T21:00:00Z","to":null})"),
            std::string::npos);
  EXPECT_EQ(PollSchedule::deserialize(text), read);

  // A copied rule owns its text, so changing the copy's name leaves the source as it was.
  PollSchedule copy = *read;
  copy.name += "!";
  EXPECT_EQ(read->name, "Ночь");
}

TEST(PollScheduleRecord, Failures) {
  // The texts are std::string because rule() returns temporaries, which a view would outlive.
  // 3600.0 fails although it is whole, as an integer field takes no floating point number. The
  // rule with just an id names `device_ids`, because the absent `name` before it has a default.
  // The array has 19 elements, so the required `updated_at` in place 20 is missing.
  const std::pair<std::string, std::string_view> cases[] = {
      {rule(R"("name":null)"), "invalid type: null, expected a string"},
      {rule(R"("priority":null)"), "invalid type: null, expected u8"},
      {rule(R"("poll_period":null)"), "invalid type: null, expected internally tagged enum PollPeriod"},
      {rule(R"("priority":256)"), "invalid value: integer `256`, expected u8"},
      {rule(R"("priority":-1)"), "invalid value: integer `-1`, expected u8"},
      {rule(R"("batch_size":4294967296)"), "invalid value: integer `4294967296`, expected u32"},
      {rule(R"("days_of_week":[300])"), "invalid value: integer `300`, expected u8"},
      {R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","interval_secs":3600.0})",
       "invalid type: floating point `3600.0`, expected u64"},
      {R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8"})", "missing field `device_ids`"},
      {R"(["67e55044-10b1-426f-9247-bb680e5fe0c8","",[],1,null,null,null,null,null,0,null,null,true,null,null,)"
       R"({"type":"all_data"},null,null,"2024-05-01T10:00:00Z"])",
       "invalid length 19, expected struct PollSchedule with 20 elements"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<PollSchedule>(text), message) << text;
}

TEST(PollPeriodForms, ReadAndWrite) {
  using P = PollPeriod;
  // A period may be an object with the tag in any place or an array that starts with the tag.
  // Objects ignore keys the kind does not use, such as `days` for all_data.
  const std::pair<std::string_view, P> cases[] = {
      {R"({"days":7,"type":"last_n_days"})", {P::LastNDays{7}}},
      {R"(["last_n_days",7])", {P::LastNDays{7}}},
      {R"({"type":"all_data","days":3})", {P::AllData{}}},
      {R"(["since_commissioning"])", {P::SinceCommissioning{}}},
      {R"({"type":"date_range","to":null,"from":"2024-05-01T00:00:00Z","x":1})",
       {P::DateRange{*json::parse_rfc3339_relaxed("2024-05-01T00:00:00Z"), std::nullopt}}},
  };
  for (const auto& [text, expected] : cases) {
    auto read = period(text);
    ASSERT_TRUE(read) << text << ": " << read.error().to_string();
    EXPECT_EQ(*read, expected) << text;
    // Writing gives the object form even for a period read from an array, so this compares values
    // and not texts.
    EXPECT_EQ(period(json::to_compact(*read)), read) << text;
  }
  EXPECT_EQ(json::to_compact(P{P::LastNDays{7}}), R"({"type":"last_n_days","days":7})");
  EXPECT_EQ(json::to_compact(P{P::SinceCommissioning{}}), R"({"type":"since_commissioning"})");
}

TEST(PollPeriodForms, Failures) {
  // Lengths in array messages leave out the tag: ["last_n_days"] counts as 0 and
  // ["last_n_days",1,2] as 2. The array form is stricter than the object form: a surplus element
  // fails, and date_range needs both elements although an object may omit `to`.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"("current_month")", R"(invalid type: string "current_month", expected internally tagged enum PollPeriod)"},
      {R"({"type":"last_n_days"})", "missing field `days`"},
      {R"({"type":"last_n_days","days":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"type":"last_n_days","days":1,"days":2})", "duplicate field `days`"},
      {R"({"type":"date_range"})", "missing field `from`"},
      {R"({"type":"All_Data"})",
       "unknown variant `All_Data`, expected one of `current_month`, `last_n_days`, `all_data`, "
       "`since_commissioning`, `date_range`"},
      {R"({"type":{"all_data":null}})", "invalid type: map, expected variant identifier"},
      {R"({"kind":"all_data"})", "missing field `type`"},
      {R"({"type":"all_data","type":"all_data"})", "duplicate field `type`"},
      {"[]", "missing field `type`"},
      {R"(["all_data",1])", "invalid length 1, expected 0 elements in sequence"},
      {R"(["last_n_days"])", "invalid length 0, expected struct variant PollPeriod::LastNDays with 1 element"},
      {R"(["date_range","2024-05-01T00:00:00Z"])",
       "invalid length 1, expected struct variant PollPeriod::DateRange with 2 elements"},
      {R"(["last_n_days",1,2])", "invalid length 2, expected 1 element in sequence"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<PollPeriod>(text), message) << text;
}

TEST(PollPeriodForms, TagErrorsStandWhereTheTagWasRead) {
  // Each period ends in a syntax error, which must not win over the tag's own.
  const std::tuple<std::string_view, std::string_view, std::size_t> cases[] = {
      {R"({"type":5,"days":tru})", "invalid type: integer `5`, expected variant identifier", 9},
      {R"({"days":1,"type":"all_data","type":"x","days":tru})", "duplicate field `type`", 34},
      {R"({"type":{"all_data":null},"x":tru})", "invalid type: map, expected variant identifier", 8},
      {R"({"type":"weekly","x":tru})",
       "unknown variant `weekly`, expected one of `current_month`, `last_n_days`, `all_data`, "
       "`since_commissioning`, `date_range`",
       16},
      {R"([7,tru])", "invalid type: integer `7`, expected variant identifier", 2},
  };
  // Drops the rule's closing brace and opens the poll_period member, so a period placed after it
  // starts at offset before.size(). The brace is put back behind the period.
  const std::string before = rule("").substr(0, rule("").size() - 1) + R"(,"poll_period":)";
  for (const auto& [text, message, column] : cases) {
    EXPECT_EQ(period(text).error().to_string(), fmt::format("{} at line 1 column {}", message, column)) << text;
    const std::string nested = before + std::string(text) + "}";
    // The nested error keeps its message and moves right by the length of the prefix. This works
    // because the whole text is one line of ASCII.
    EXPECT_EQ(PollSchedule::deserialize(nested).error().to_string(),
              fmt::format("{} at line 1 column {}", message, before.size() + column))
        << nested;
  }
}

}  // namespace
}  // namespace orvel_nuv::models
