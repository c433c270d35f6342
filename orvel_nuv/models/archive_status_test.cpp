/*
 * Checks how reading status and archive status records are read from JSON: which members may be
 * left out, what an array in place of an object must hold, and the exact failure messages. Valid
 * texts are read with json::from_text and their fields compared; other cases go through
 * message_of, which gives "ok" on success. Many also go through buffered_message_of, because both
 * roads must agree. The key constants hold members without braces, so a test can append more
 * before closing the object.
 */
#include "orvel_nuv/models/archive_status.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/reading_status.h"
#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::buffered_message_of;
using testing::message_of;

constexpr std::string_view STATUS_KEYS =
    R"("device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","hourly_count":1,"hourly_expected":2,)"
    R"("daily_count":3,"daily_expected":4,"monthly_count":5,"error_count":6)";

TEST(DeviceReadingStatusRecord, OptionalLastReadingAndArrayLength) {
  const std::string object = "{" + std::string(STATUS_KEYS) + "}";
  auto status = json::from_text<DeviceReadingStatus>(object);
  ASSERT_TRUE(status);
  EXPECT_FALSE(status->last_reading_at);
  EXPECT_EQ(json::from_text<DeviceReadingStatus>("{" + std::string(STATUS_KEYS) + R"(,"last_reading_at":null})"), status);
  // An object may omit last_reading_at, but an array must fill its place: seven values fail, and
  // seven plus a null pass.
  const std::pair<std::string, std::string_view> cases[] = {
      {R"({"device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","hourly_count":1})", "missing field `hourly_expected`"},
      {R"(["67e55044-10b1-426f-9247-bb680e5fe0c8",1,2,3,4,5,6])",
       "invalid length 7, expected struct DeviceReadingStatus with 8 elements"},
      {R"(["67e55044-10b1-426f-9247-bb680e5fe0c8",1,2,3,4,5,6,null])", "ok"},
      {R"({"statuses":[)" + object + "]}", "ok"},
  };
  for (const auto& [text, message] : cases) {
    // The wrapped list belongs to DeviceReadingStatusResponse, so it is told apart by its opening
    // text and skips the single-record checks.
    if (text.starts_with(R"({"statuses")")) {
      EXPECT_EQ(message_of<DeviceReadingStatusResponse>(text), message);
      continue;
    }
    EXPECT_EQ(message_of<DeviceReadingStatus>(text), message) << text;
    EXPECT_EQ(buffered_message_of<DeviceReadingStatus>(text), message) << text;
  }
  EXPECT_EQ(message_of<DeviceReadingStatusResponse>("{}"), "missing field `statuses`");
}

// Month 13 is read without a range check, as the 13u expected below shows.
constexpr std::string_view ARCHIVE_KEYS =
    R"("device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","year":2024,"month":13,"data_type":"hourly")";

std::string archive(std::string_view extra) { return "{" + std::string(ARCHIVE_KEYS) + std::string(extra) + "}"; }

TEST(ArchiveStatusRecord, DefaultsLeaveTheUpdateUnknown) {
  auto status = json::from_text<ArchiveStatus>(archive(""));
  ASSERT_TRUE(status) << status.error().to_string();
  EXPECT_EQ(status->month, 13u);
  EXPECT_TRUE(status->days.empty());
  EXPECT_FALSE(status->updated_at);  // unknown, not the time of reading
  // In an array the last two values, days and updated_at, may be left out, so four values suffice
  // and three fail; the message still names all 6.
  auto array = json::from_text<ArchiveStatus>(R"(["67e55044-10b1-426f-9247-bb680e5fe0c8",2024,13,"hourly"])");
  EXPECT_EQ(array, status);
  EXPECT_EQ(message_of<ArchiveStatus>(R"(["67e55044-10b1-426f-9247-bb680e5fe0c8",2024,13])"),
            "invalid length 3, expected struct ArchiveStatus with 6 elements");
}

TEST(ArchiveStatusRecord, DaysAndFlexibleUpdateTime) {
  // A bare count stands for the hours from 0, so 3 becomes 0, 1, 2, while a list is kept as given.
  // The $date of 1 counts milliseconds since 1970, hence the .001 below.
  auto status = json::from_text<ArchiveStatus>(archive(R"(,"days":{"5":3,"6":[0,7,23]},"updated_at":{"$date":1})"));
  ASSERT_TRUE(status) << status.error().to_string();
  EXPECT_EQ(status->days, (json::DayMap{{5, {0, 1, 2}}, {6, {0, 7, 23}}}));
  EXPECT_EQ(json::format_rfc3339(*status->updated_at), "1970-01-01T00:00:00.001Z");
  // A null updated_at or days is a failure, unlike a missing one. The largest 64-bit integer is
  // accepted as a number but is too large for a date, so it has its own message.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(,"updated_at":{"$date":{"$numberLong":"1"}})", "ok"},
      {R"(,"updated_at":"2024-05-01T10:00:00Z")", "ok"},
      {R"(,"updated_at":1714557600000)", "data did not match any variant of untagged enum FlexDateTime"},
      {R"(,"updated_at":null)", "data did not match any variant of untagged enum FlexDateTime"},
      {R"(,"updated_at":{"$date":9223372036854775807})", "invalid timestamp millis"},
      {R"(,"days":{"x":1})", "invalid digit found in string"},
      {R"(,"days":{"5":2.5})", "data did not match any variant of untagged enum DayValue"},
      {R"(,"days":null)", "invalid type: null, expected a map"},
      {R"(,"days":[])", "invalid type: sequence, expected a map"},
  };
  for (const auto& [extra, message] : cases) {
    EXPECT_EQ(message_of<ArchiveStatus>(archive(extra)), message) << extra;
    EXPECT_EQ(buffered_message_of<ArchiveStatus>(archive(extra)), message) << extra;
  }
  // A failure found after the value was read is placed where the record stopped.
  auto late = json::from_text<ArchiveStatusResponse>(R"({"statuses":[)" + archive(R"(,"days":{"x":1})") + "]}");
  // The prefix {"statuses":[ is 13 characters long, so the expected column is the closing brace of
  // the archive record, not the place of the bad day key.
  ASSERT_FALSE(late);
  EXPECT_EQ(late.error().line, 1u);
  EXPECT_EQ(late.error().column, archive(R"(,"days":{"x":1})").size() + 13);
}

// Undeclared keys holding a lone surrogate escape read alike on both roads (a fuzz finding).
TEST(ArchiveStatusRecord, UndeclaredLoneSurrogateReadsOnBothRoads) {
  // The raw string keeps the backslashes, so the escapes reach the JSON reader. The key message
  // occurs twice and the nested $date holds no valid number, yet neither matters because these
  // keys are not declared.
  const std::string text =
      R"({"device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","year":2024,"month":5,"data_type":"hourly",)"
      R"("daysmestamp":"2024-00:00Z","message":"m\u00e9\ud83dXude00","level":"info","progress":["p",1,2],)"
      R"("progress_id":"{67e550440:00:00Z","mimestamp":"2024-00:00Z","message":"m\u00e9\ud83d\ude00",)"
      R"("nnnnnnnnnnnat":{"$date":{"$numberLong":";1714557600000"}}})";
  auto direct = json::from_text<ArchiveStatus>(text);
  ASSERT_TRUE(direct) << direct.error().to_string();
  EXPECT_EQ(direct->month, 5u);
  auto buffered = testing::from_buffered<ArchiveStatus>(text);
  ASSERT_TRUE(buffered) << buffered.error().to_string();
  EXPECT_EQ(*buffered, *direct);
}

}  // namespace
}  // namespace orvel_nuv::models
