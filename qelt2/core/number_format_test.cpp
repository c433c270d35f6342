#include "qelt2/core/number_format.h"

#include <cmath>

#include <gtest/gtest.h>

namespace qelt2 {
namespace {

TEST(NumberFormat, DisplayAndDebugOfDoubles) {
  struct Case {
    double value;
    const char* display;
    const char* debug;
  };
  const Case cases[] = {
      {8.0, "8", "8.0"},
      {0.1, "0.1", "0.1"},
      {-0.0, "-0", "-0.0"},
      {1e16, "10000000000000000", "1e16"},
      {1.5e-5, "0.000015", "1.5e-5"},
      {1e-4, "0.0001", "0.0001"},
      {123456.789, "123456.789", "123456.789"},
      {1e21, "1000000000000000000000", "1e21"},
      {-2.5e-7, "-0.00000025", "-2.5e-7"},
      {INFINITY, "inf", "inf"},
      {-INFINITY, "-inf", "-inf"},
      {NAN, "NaN", "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(display_f64(c.value), c.display) << c.debug;
    EXPECT_EQ(debug_f64(c.value), c.debug) << c.display;
  }
}

TEST(NumberFormat, FloatsUseTheirOwnShortestDigits) {
  EXPECT_EQ(display_f32(0.1f), "0.1");
  EXPECT_EQ(debug_f32(0.1f), "0.1");
  EXPECT_EQ(debug_f32(16777216.0f), "16777216.0");
  EXPECT_EQ(display_f32(1.5f), "1.5");
}

TEST(NumberFormat, FixedRoundsHalfToEvenOnExactValue) {
  struct Case {
    double value;
    int precision;
    const char* text;
  };
  const Case cases[] = {
      {0.5, 0, "0"},   {1.5, 0, "2"},      {2.5, 0, "2"},       {0.25, 1, "0.2"}, {0.35, 1, "0.3"},
      {1.0, 2, "1.00"}, {-0.04, 1, "-0.0"}, {123.456, 1, "123.5"}, {NAN, 2, "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(fixed_f64(c.value, c.precision), c.text) << c.value;
}

}  // namespace
}  // namespace qelt2
