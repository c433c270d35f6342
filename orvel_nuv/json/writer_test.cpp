/*
 * Compares number texts, rewritten values and string escapes with exact expected output. The value
 * test parses first and then writes, so it pins down the reading of numbers and repeated keys as
 * well.
 */
#include "orvel_nuv/json/writer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orvel_nuv/json/document.h"
#include "orvel_nuv/json/float_text.h"

namespace orvel_nuv::json {
namespace {

TEST(FloatText, ShortestRoundTripWithPointOrExponent) {
  const std::pair<double, std::string_view> cases[] = {
      {1.0, "1.0"},      {0.5, "0.5"},       {0.1, "0.1"},   {-2.0, "-2.0"}, {1e-7, "1e-7"},
      {1e21, "1e21"},    {1e15, "1000000000000000.0"},       {1e16, "1e16"}, {0.00001, "0.00001"},
      {1.5e-6, "1.5e-6"}, {123.456, "123.456"}, {0.0, "0.0"}, {-0.0, "-0.0"}, {1.7976931348623157e308, "1.7976931348623157e308"},
  };
  // Texts are compared rather than values, since -0.0 == 0.0 would hide a lost sign.
  for (const auto& [value, text] : cases) EXPECT_EQ(float_text(value), text) << text;
}

TEST(ValueWriting, FreeFormValuesKeepNumbersAndSortKeys) {
  auto value = from_text<Value>(
      R"({"b": 12345678901234567890123, "a": [1.10, -0, 1e400000000000000000000, 18446744073709551615], "a": {"z": null, "y": "\u0001"}})");
  ASSERT_FALSE(value);  // the huge exponent overflows
  // The second "y" replaces the first, so the escape never reaches the output, and 0.1e1 must keep
  // its spelling instead of becoming 1.0.
  value = from_text<Value>(R"({"b": 12345678901234567890123, "a": [1.10, -0, 18446744073709551615, 0.1e1], "c": {"z": null, "y": "\u001b", "y": true}})");
  ASSERT_TRUE(value);
  EXPECT_EQ(to_compact(*value), R"({"a":[1.10,-0,18446744073709551615,0.1e1],"b":12345678901234567890123,"c":{"y":true,"z":null}})");
  EXPECT_EQ(to_pretty(*value),
            "{\n  \"a\": [\n    1.10,\n    -0,\n    18446744073709551615,\n    0.1e1\n  ],\n"
            "  \"b\": 12345678901234567890123,\n  \"c\": {\n    \"y\": true,\n    \"z\": null\n  }\n}");
  // Empty containers stay on one line in either style, because no member has set their flag.
  EXPECT_EQ(to_compact(Value(Value::Object{})), "{}");
  EXPECT_EQ(to_pretty(Value(Value::Array{})), "[]");
}

TEST(ValueWriting, EscapesControlCharacters) {
  Writer writer;
  // 0x7f and the slash come through unescaped: only bytes below 0x20, the quote and the backslash
  // are changed.
  writer.string("\b\f\n\r\t\x1b\x7f/\"\\");
  EXPECT_EQ(writer.text(), "\"\\b\\f\\n\\r\\t\\u001b\x7f/\\\"\\\\\"");
  Writer numbers;
  numbers.begin_array();
  for (double v : {std::nan(""), 2.0, double(INFINITY)}) {
    numbers.element();
    numbers.floating(v);
  }
  numbers.element();
  // With its sign this is 20 characters, the longest text a signed value can need.
  numbers.signed_integer(INT64_MIN);
  numbers.end_array();
  EXPECT_EQ(numbers.text(), "[null,2.0,null,-9223372036854775808]");
}

}  // namespace
}  // namespace orvel_nuv::json
