/*
 * Runs DaysCodec on short JSON texts through the Reader overload. The days helper returns "ok" or
 * the bare message without its position, and can hand the map out for comparison. One test covers
 * the accepted shapes, the other the exact failure messages.
 */
#include "orvel_nuv/json/day_value.h"

#include <gtest/gtest.h>

namespace orvel_nuv::json {
namespace {

// The map is copied out even after a failure, so callers should look at the returned text first.
std::string days(std::string_view text, DayMap* out = nullptr) {
  Reader reader(text);
  DayMap map;
  auto ok = DaysCodec::read(reader, map);
  if (out) *out = map;
  return ok ? "ok" : ok.error().message;
}

TEST(DayValueReading, ListsCountsAndKeys) {
  DayMap map;
  // The count 3 becomes 0, 1, 2 and the count 0 an empty list. List order and repeats are kept,
  // and the second "6" replaces the first.
  EXPECT_EQ(days(R"({"5": 3, "6": [0, 7, 23], "+7": 0, "8": [3, 1, 3], "9": [], "10": 24, "6": [1]})", &map), "ok");
  EXPECT_EQ(map, (DayMap{{5, {0, 1, 2}}, {6, {1}}, {7, {}}, {8, {3, 1, 3}}, {9, {}}, {10, {0,  1,  2,  3,  4,  5,  6,  7,
                                                                                       8,  9,  10, 11, 12, 13, 14, 15,
                                                                                       16, 17, 18, 19, 20, 21, 22, 23}}}));
  EXPECT_EQ(days("{}", &map), "ok");
  EXPECT_TRUE(map.empty());
}

TEST(DayValueReading, Failures) {
  constexpr std::string_view NO_FORM = "data did not match any variant of untagged enum DayValue";
  // 4294967296 is one more than a u32 holds: as a value it matches no form, as a key it is too
  // large.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"5": -1})", NO_FORM},
      {R"({"5": 2.5})", NO_FORM},
      {R"({"5": 4294967296})", NO_FORM},
      {R"({"5": [1.0]})", NO_FORM},
      {R"({"5": "3"})", NO_FORM},
      {R"({"x": 1})", "invalid digit found in string"},
      {R"({"-1": 1})", "invalid digit found in string"},
      {R"({"5a": 1})", "invalid digit found in string"},
      {R"({"": 1})", "cannot parse integer from empty string"},
      {R"({"4294967296": 1})", "number too large to fit in target type"},
      {"null", "invalid type: null, expected a map"},
      {"[]", "invalid type: sequence, expected a map"},
      // A count is spelled out as a list: a huge one is refused, not allocated.
      {R"({"5": 4294967295})", "invalid value: integer `4294967295`, expected a day count of at most 86400"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(days(text), expected) << text;
}

}  // namespace
}  // namespace orvel_nuv::json
