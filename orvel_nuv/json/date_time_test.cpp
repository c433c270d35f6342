/*
 * Checks both date-time parsers, the formatter and the millisecond conversion against tables of
 * text. Each parser runs through a helper that folds its result into one string, the formatted
 * instant on success or the failure text otherwise, so a single table holds both outcomes. A
 * successful parse therefore also exercises format_rfc3339, and a change there can show up as a
 * parser mismatch. The last test works at the two ends of the year range, where one millisecond
 * decides between a value and nothing.
 */
#include "orvel_nuv/json/date_time.h"

#include <gtest/gtest.h>

namespace orvel_nuv::json {
namespace {

std::string relaxed(std::string_view text) {
  auto parsed = parse_rfc3339_relaxed(text);
  return parsed ? format_rfc3339(*parsed) : std::string(parsed.error());
}

std::string strict(std::string_view text) {
  auto parsed = parse_rfc3339_strict(text);
  return parsed ? format_rfc3339(*parsed) : std::string(parsed.error());
}

TEST(DateTimeText, RelaxedForm) {
  // Offsets are subtracted to reach UTC: 10:00 at +03:00 becomes 07:00Z, and 10:00 with the U+2212
  // minus sign and 01:30 becomes 11:30Z. A tenth fraction digit is dropped without failing the
  // text. Years too long for 64 bits must still report a range failure, not an invalid character.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"2024-05-01T10:00:00+03:00", "2024-05-01T07:00:00Z"},
      {"2025-03-01T11:30:00.250+03:00", "2025-03-01T08:30:00.250Z"},
      {"2024-5-1 1:2:3 utc", "2024-05-01T01:02:03Z"},
      {"2024-05-01T10:00:00 +0300", "2024-05-01T07:00:00Z"},
      {"2024-01-31 10:00:00+0300", "2024-01-31T07:00:00Z"},
      {" 2024 - 05 - 01t10 : 00 : 00 z ", "2024-05-01T10:00:00Z"},
      {"2024-05-01T10:00:00\u221201:30", "2024-05-01T11:30:00Z"},
      {"2024-05-01T10:00:00.1234567891Z", "2024-05-01T10:00:00.123456789Z"},
      {"2016-12-31T23:59:60Z", "2016-12-31T23:59:60Z"},
      {"+10000-01-01T00:00:00Z", "+10000-01-01T00:00:00Z"},
      {"-1-01-01T00:00:00Z", "-0001-01-01T00:00:00Z"},
      {"+262143-01-01T00:00:00Z", "input is out of range"},
      {"+1234567890123-01-01T00:00:00Z", "input is out of range"},
      {"-99999999999999999999999999-01-01T00:00:00Z", "input is out of range"},
      {"2024-05-01T10:00:00", "premature end of input"},
      {"2024-05-01T10:00:00Z x", "trailing input"},
      {"2024-05-01X10:00:00Z", "input contains invalid characters"},
      {"2024-05-01T10:00:00.Z", "input contains invalid characters"},
      {"2024-02-30T00:00:00Z", "input is out of range"},
      {"2024-05-01T24:00:00Z", "input is out of range"},
      {"2024-05-01T10:00:00+24:00", "input is out of range"},
      {"2024-13-01T10:00:00Z", "input is out of range"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(relaxed(text), expected) << text;
}

TEST(DateTimeText, StrictForm) {
  // Several rows are texts the relaxed parser takes, so loosening a step shared by both parsers
  // shows up here.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"2024-05-01T10:00:00.123456Z", "2024-05-01T10:00:00.123456Z"},
      {"2024-05-01 10:00:00-01:00", "2024-05-01T11:00:00Z"},
      {"2024-5-1 1:2:3 utc", "premature end of input"},
      {"2024-05-01T10:00:00 +0300", "input contains invalid characters"},
      {"2024-05-01T10:00:00+0300", "input contains invalid characters"},
      {"2024-05-01T10:00:00", "premature end of input"},
      {"2024-05-01T10:00:00Z ", "trailing input"},
      {"2024-02-30T00:00:00Z", "input is out of range"},
      // Each range is checked at its own step, before what follows is looked at.
      {"2024-13-01T10:00:00", "input is out of range"},
      {"2024-13-01T1x:00:00Z", "input is out of range"},
      {"2024-05-01T24:00:00", "input is out of range"},
      {"2024-05-01T10:60:00.x", "input is out of range"},
      {"2024-05-01T10:00:00+24:00 ", "input is out of range"},
      {"2024-05-01T10:00:00+01:60", "input is out of range"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(strict(text), expected) << text;
}

TEST(DateTimeText, FractionDigitsFollowTheValue) {
  // The fraction takes three, six or nine digits, the fewest that lose nothing: 1'000 ns is one
  // microsecond and needs six.
  const std::pair<std::uint32_t, std::string_view> cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {500'000'000, "1970-01-01T00:00:00.500Z"},
      {1'000, "1970-01-01T00:00:00.000001Z"},
      {1, "1970-01-01T00:00:00.000000001Z"},
  };
  for (const auto& [nanos, expected] : cases) EXPECT_EQ(format_rfc3339(DateTime{{}, nanos}), expected);
}

TEST(DateTimeText, MillisecondsOverTheYearRange) {
  EXPECT_EQ(format_rfc3339(*DateTime::from_millis(-1)), "1969-12-31T23:59:59.999Z");
  // This is the last millisecond of year 262142; adding one reaches year 262143, which the next
  // check expects to be refused.
  EXPECT_EQ(format_rfc3339(*DateTime::from_millis(8210266876799999)), "+262142-12-31T23:59:59.999Z");
  EXPECT_FALSE(DateTime::from_millis(8210266876800000));
  // A day has 86'400'000 ms, so this product is the first instant of the lowest year and one less
  // falls outside.
  EXPECT_EQ(format_rfc3339(*DateTime::from_millis(days_from_civil(-262143, 1, 1) * 86'400'000)),
            "-262143-01-01T00:00:00Z");
  EXPECT_FALSE(DateTime::from_millis(days_from_civil(-262143, 1, 1) * 86'400'000 - 1));
  EXPECT_FALSE(DateTime::from_millis(INT64_MAX));
}

}  // namespace
}  // namespace orvel_nuv::json
