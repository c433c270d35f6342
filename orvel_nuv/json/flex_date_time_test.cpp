/*
 * Feeds JSON texts to FlexDateTime through a Reader and compares the formatted instant or the bare
 * error message. The first table lists the accepted shapes, the second the refused ones. The
 * messages show which stage refused the input: the shape, the text or number parser, or the year
 * range.
 */
#include "orvel_nuv/json/flex_date_time.h"

#include <gtest/gtest.h>

#include "orvel_nuv/json/document.h"

namespace orvel_nuv::json {
namespace {

struct Stamp {
  DateTime at;
};

// The message is taken without its position, so the tables do not depend on where the reader
// stopped.
std::string flex(std::string_view text) {
  Reader reader(text);
  DateTime out;
  auto ok = FlexDateTime::read(reader, out);
  return ok ? format_rfc3339(out) : ok.error().message;
}

TEST(FlexDateTimeReading, AcceptedForms) {
  // The same text keeps .123456 when bare but only .123 inside $date, which goes through
  // milliseconds. An array stands in for its record at either level: [1714557600000] for the $date
  // object and ["1"] for the $numberLong one. Unknown keys such as "note" are ignored.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"("2024-05-01T10:00:00.123456Z")", "2024-05-01T10:00:00.123456Z"},
      {R"({"$date": 1714557600000})", "2024-05-01T10:00:00Z"},
      {R"({"$date": {"$numberLong": "1714557600000"}})", "2024-05-01T10:00:00Z"},
      {R"({"$date": "2024-05-01T10:00:00.123456Z"})", "2024-05-01T10:00:00.123Z"},
      {R"({"$date": {"$numberLong": "+5"}})", "1970-01-01T00:00:00.005Z"},
      {R"({"$date": 1})", "1970-01-01T00:00:00.001Z"},
      {R"({"$date": 0})", "1970-01-01T00:00:00Z"},
      {R"({"$date": -1})", "1969-12-31T23:59:59.999Z"},
      {R"({"$date": 1, "note": 2})", "1970-01-01T00:00:00.001Z"},
      {R"([1714557600000])", "2024-05-01T10:00:00Z"},
      {R"({"$date": ["1"]})", "1970-01-01T00:00:00.001Z"},
      {R"({"$date": 8210266876799999})", "+262142-12-31T23:59:59.999Z"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(flex(text), expected) << text;
}

TEST(FlexDateTimeReading, Failures) {
  constexpr std::string_view NO_FORM = "data did not match any variant of untagged enum FlexDateTime";
  // 1.7e12 is a whole number but is written as a float, so it matches no form, and $numberLong
  // must hold text, not a number. 9223372036854775807 passes the integer step and fails only at
  // the year range; 8210266876800000 is the first millisecond beyond that range.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"1714557600000", NO_FORM},
      {"null", NO_FORM},
      {"{}", NO_FORM},
      {R"({"$date": 1, "$date": 2})", NO_FORM},
      {R"({"$date": 1.7e12})", NO_FORM},
      {R"({"$date": {"$numberLong": 5}})", NO_FORM},
      {R"({"$date": 9223372036854775808})", NO_FORM},
      {R"("2024-5-1 1:2:3 utc")", "premature end of input"},
      {R"("2024-02-30T00:00:00Z")", "input is out of range"},
      {R"({"$date": "2024-05-01T10:00:00"})", "premature end of input"},
      {R"({"$date": {"$numberLong": ""}})", "cannot parse integer from empty string"},
      {R"({"$date": {"$numberLong": "12a"}})", "invalid digit found in string"},
      {R"({"$date": {"$numberLong": "-"}})", "invalid digit found in string"},
      {R"({"$date": {"$numberLong": "9223372036854775808"}})", "number too large to fit in target type"},
      {R"({"$date": {"$numberLong": "-9223372036854775809"}})", "number too small to fit in target type"},
      {R"({"$date": 9223372036854775807})", "invalid timestamp millis"},
      {R"({"$date": 8210266876800000})", "invalid timestamp millis"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(flex(text), expected) << text;
}

}  // namespace
}  // namespace orvel_nuv::json
