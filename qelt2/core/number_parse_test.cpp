/*
 * Checks the number readers against tables of accepted and refused text, with the error kind for
 * each refusal. The integer cases sit on the limits of their types, and the float cases cover
 * signs, special words, bare points and values out of range.
 */
#include "qelt2/core/number_parse.h"

#include <cmath>

#include <gtest/gtest.h>

namespace qelt2 {
namespace {

TEST(ParseFloat, AcceptsRustGrammar) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"1", 1.0},        {"+1.5", 1.5},    {"-2", -2.0},      {".5", 0.5},      {"5.", 5.0},
      {"1e3", 1000.0},   {"1E-2", 0.01},   {"+.5e+1", 5.0},   {"inf", INFINITY}, {"-Infinity", -INFINITY},
      {"INF", INFINITY}, {"1e400", INFINITY}, {"-1e400", -INFINITY}, {"1e-400", 0.0}, {"0.1", 0.1},
  };
  for (const auto& c : cases) {
    auto parsed = parse_f64(c.text);
    // Stops here on failure, because the next line reads the value.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    // Compared exactly, so the conversion must give the nearest double.
    EXPECT_EQ(*parsed, c.value) << c.text;
  }
  // NaN equals nothing, itself included, so it cannot go in the table.
  EXPECT_TRUE(std::isnan(*parse_f64("NaN")));
  EXPECT_TRUE(std::isnan(*parse_f32("nan")));
  EXPECT_EQ(*parse_f32("0.1"), 0.1f);
}

TEST(ParseFloat, RejectsWhatRustRejects) {
  EXPECT_EQ(parse_f64("").error(), ParseFloatError::Empty);
  // Several of these, such as " 1", "0x10" and "nan(1)", are forms that strtod itself would accept
  // at least in part.
  for (const char* text : {" 1", "1 ", "0x10", ".", "e5", "1e", "1e+", "++1", "+-1", "nan(1)", "infin", "1,5", "-"}) {
    EXPECT_EQ(parse_f64(text).error(), ParseFloatError::Invalid) << text;
  }
  EXPECT_EQ(to_string(ParseFloatError::Invalid), "invalid float literal");
}

// Past the range of the type counts as infinite, so 1e39 is a double but no float.
TEST(ParseFloat, FiniteReadingRefusesNaNAndInfinities) {
  struct Case {
    const char* text;
    std::optional<double> f64;
    std::optional<float> f32;
  };
  const Case cases[] = {
      {"-12.5", -12.5, -12.5f}, {"1e39", 1e39, std::nullopt}, {"inf", std::nullopt, std::nullopt},
      {"-infinity", std::nullopt, std::nullopt}, {"NaN", std::nullopt, std::nullopt},
      {"1e400", std::nullopt, std::nullopt}, {"x", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Compares optionals, so one check covers both the value and the refusal.
    EXPECT_EQ(parse_finite_f64(c.text), c.f64) << c.text;
    EXPECT_EQ(parse_finite_f32(c.text), c.f32) << c.text;
  }
}

TEST(ParseInt, SignsRangesAndErrors) {
  EXPECT_EQ(*parse_int<int32_t>("+42"), 42);
  EXPECT_EQ(*parse_int<int8_t>("-128"), -128);
  // Its magnitude, 2^63, is one more than INT64_MAX and takes the branch for the minimum.
  EXPECT_EQ(*parse_int<int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(*parse_int<uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(parse_int<int8_t>("128").error(), ParseIntError::PosOverflow);
  EXPECT_EQ(parse_int<int8_t>("-129").error(), ParseIntError::NegOverflow);
  // One past the widest type, so the conversion itself overflows; "128" above converts and then
  // fails the range check.
  EXPECT_EQ(parse_int<uint64_t>("18446744073709551616").error(), ParseIntError::PosOverflow);
  EXPECT_EQ(parse_int<uint32_t>("-1").error(), ParseIntError::InvalidDigit);
  EXPECT_EQ(parse_int<uint32_t>("").error(), ParseIntError::Empty);
  // A lone sign counts as a bad digit, unlike the empty text above.
  for (const char* text : {"+", "-", "1.0", " 1", "0x1", "1e3"}) {
    EXPECT_EQ(parse_int<int32_t>(text).error(), ParseIntError::InvalidDigit) << text;
  }
  EXPECT_EQ(to_string(ParseIntError::PosOverflow), "number too large to fit in target type");
}

}  // namespace
}  // namespace qelt2
