/*
 * Reads readings and register values from JSON and compares the record or the error text. Most
 * cases run on two roads: straight from text through message_of, and by way of the buffered
 * helpers. Both must give the same record for the sample reading, but the messages differ for some
 * faulty input, and the cases pin down those differences.
 */
#include "orvel_nuv/models/reading.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::buffered_message_of;
using testing::from_buffered;
using testing::message_of;

// Mixes the accepted forms: a space in place of the T, an unknown key `id` that is skipped, one
// value as an object and one as an array. 4294967295 is the largest 32-bit unsigned number.
constexpr std::string_view READING =
    R"({"device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","timestamp":"2024-01-31 09:00:00+05:00",)"
    R"("data_type":"hourly","id":7,"values":[{"name":"mass","value":5,"unit":"t"},)"
    R"(["power",1.5,"kW",4294967295,"x"]],"status":{"device_error":"no answer"}})";

TEST(ReadingRecord, ReadsOnBothRoadsAlike) {
  auto direct = Reading::deserialize(READING);
  ASSERT_TRUE(direct) << direct.error().to_string();
  // 09:00 at +05:00 is 04:00 UTC.
  EXPECT_EQ(json::format_rfc3339(direct->timestamp), "2024-01-31T04:00:00Z");
  EXPECT_EQ(direct->data_type, DataKind::Hourly);
  ASSERT_EQ(direct->values.size(), 2u);
  EXPECT_EQ(direct->values[0], (RegisterValue{"mass", 5.0, "t", std::nullopt, std::nullopt}));
  EXPECT_EQ(direct->values[1], (RegisterValue{"power", 1.5, "kW", 4294967295u, "x"}));
  EXPECT_EQ(direct->status, (PollStatus{PollStatus::Kind::DeviceError, "no answer"}));
  EXPECT_EQ(from_buffered<Reading>(READING), direct);
}

TEST(ReadingRecord, RegisterValueForms) {
  // Null counts as absent for the two optional fields but not for `value`. raw_value must be an
  // integer from 0 to 4294967295, so 4294967296 and -1 fail as values, while 1.0 fails as a type
  // although it is whole.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"name":"m","value":1,"unit":"u","raw_value":null,"text_value":null})", "ok"},
      {R"(["m",1,"u"])", "ok"},
      {R"(["m",1])", "invalid length 2, expected struct RegisterValue with 5 elements"},
      {R"({"name":"m","value":null,"unit":"u"})", "invalid type: null, expected f64"},
      {R"({"name":"m","value":"42","unit":"u"})", R"(invalid type: string "42", expected f64)"},
      {R"({"name":"m","value":1,"unit":"u","raw_value":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"name":"m","value":1,"unit":"u","raw_value":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"name":"m","value":1,"unit":"u","raw_value":1.0})", "invalid type: floating point `1.0`, expected u32"},
      {R"({"name":"m","unit":"u"})", "missing field `value`"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(message_of<RegisterValue>(text), message) << text;
    EXPECT_EQ(buffered_message_of<RegisterValue>(text), message) << text;
  }
}

TEST(ReadingRecord, StatusAndKindCodes) {
  // The case supplies data_type and status; `values` comes before them, as keys need not follow
  // the table's order.
  const auto reading_with = [](std::string_view member) {
    return R"({"device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","timestamp":"2024-01-31T10:00:00Z",)"
           R"("values":[],)" +
           std::string(member) + "}";
  };
  struct Case {
    std::string_view member;
    std::string_view direct;
    std::string_view buffered;
  };
  // A code may be a string or a map with that code as its one key: {"timeout":null} is fine. Given
  // {"ok":{}}, the text road wants null and refuses, while the buffered road accepts it.
  // device_error needs a text, so the bare string and null both fail. With two keys or none the
  // text road says just "expected value".
  const Case cases[] = {
      {R"("data_type":"daily","status":"ok")", "ok", "ok"},
      {R"("data_type":"daily","status":{"timeout":null})", "ok", "ok"},
      {R"("data_type":"daily","status":{"ok":{}})", "invalid type: map, expected unit", "ok"},
      {R"("data_type":{"daily":{}},"status":"ok")", "invalid type: map, expected unit", "ok"},
      {R"("data_type":"daily","status":"device_error")", "invalid type: unit variant, expected newtype variant",
       "invalid type: unit variant, expected newtype variant"},
      {R"("data_type":"daily","status":{"device_error":null})", "invalid type: null, expected a string",
       "invalid type: null, expected a string"},
      {R"("data_type":"daily","status":{"ok":null,"timeout":null})", "expected value",
       "invalid value: map, expected map with a single key"},
      {R"("data_type":"daily","status":{})", "expected value", "invalid value: map, expected map with a single key"},
      {R"("data_type":"hourly_archive","status":"ok")",
       "unknown variant `hourly_archive`, expected one of `current`, `hourly`, `daily`, `monthly`, `archive`, "
       "`integral`, `emergency_daily`, `events`, `protected_journal`",
       "unknown variant `hourly_archive`, expected one of `current`, `hourly`, `daily`, `monthly`, `archive`, "
       "`integral`, `emergency_daily`, `events`, `protected_journal`"},
      {R"("data_type":3,"status":"ok")", "expected value", "invalid type: integer `3`, expected string or map"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(message_of<Reading>(reading_with(c.member)), c.direct) << c.member;
    EXPECT_EQ(buffered_message_of<Reading>(reading_with(c.member)), c.buffered) << c.member;
  }
}

TEST(ReadingRecord, RecordLevelFailures) {
  // Keys are case-sensitive: Device_Id is skipped as unknown, so device_id is missing. The other
  // objects lack fields too, yet the duplicate, the number as timestamp and the null `values` are
  // reported first: missing fields are looked for after the object has been read.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"Device_Id":"67e55044-10b1-426f-9247-bb680e5fe0c8"})", "missing field `device_id`"},
      {R"({"device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8"})",
       "duplicate field `device_id`"},
      {R"(["67e55044-10b1-426f-9247-bb680e5fe0c8","2024-01-31T10:00:00Z","daily",[]])",
       "invalid length 4, expected struct Reading with 5 elements"},
      {R"({"device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","timestamp":1706695200000})",
       "invalid type: integer `1706695200000`, expected an RFC 3339 formatted date and time string"},
      {R"({"device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","values":null})", "invalid type: null, expected a sequence"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(message_of<Reading>(text), message) << text;
    EXPECT_EQ(buffered_message_of<Reading>(text), message) << text;
  }
  // One element too many: the buffered road reports the full length, 6, while the text road stops
  // after the fifth and finds the rest left over.
  EXPECT_EQ(buffered_message_of<Reading>(
                R"(["67e55044-10b1-426f-9247-bb680e5fe0c8","2024-01-31T10:00:00Z","daily",[],"ok",1])"),
            "invalid length 6, expected 5 elements in sequence");
  EXPECT_EQ(message_of<Reading>(R"(["67e55044-10b1-426f-9247-bb680e5fe0c8","2024-01-31T10:00:00Z","daily",[],"ok",1])"),
            "trailing characters");
}

}  // namespace
}  // namespace orvel_nuv::models
