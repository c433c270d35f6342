/*
 * Pins the number texts to fixed tables, then compares the fixed-precision writer with
 * `std::to_chars` over many values and precisions. The tables cover signs, ties and non-finite
 * values; the sweep looks for any difference between the quick integer path and the exact one.
 */
#include "qelt2/core/number_format.h"

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qelt2 {
namespace {

TEST(NumberFormat, DisplayAndDebugOfDoubles) {
  struct Case {
    double value;
    const char* display;
    const char* debug;
  };
  // 1e-4 and 1e16 are the edges of Debug's plain range: the first is still written plainly, the
  // second already takes an exponent.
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
  // Widened to double, 0.1f would print as 0.10000000149011612, so the value must stay a float up
  // to the conversion.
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
  // 0.5, 1.5, 2.5 and 0.25 are exact ties and go to the even digit. 0.35 is stored slightly below
  // its decimal value, so it gives 0.3 without being a tie.
  const Case cases[] = {
      {0.5, 0, "0"},   {1.5, 0, "2"},      {2.5, 0, "2"},       {0.25, 1, "0.2"}, {0.35, 1, "0.3"},
      {1.0, 2, "1.00"}, {-0.04, 1, "-0.0"}, {123.456, 1, "123.5"}, {NAN, 2, "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(fixed_f64(c.value, c.precision), c.text) << c.value;
}

// The quick integer road must write what the exact conversion writes, ties and their
// neighbours, large values and every precision included.
TEST(NumberFormat, FixedAgreesWithTheExactConversionEverywhere) {
  const auto exact = [](double value, int precision) {
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    return std::string(buffer, result.ptr);
  };
  std::vector<double> values = {0.0, -0.0, 0.5, 0.125, 2.675, 1.005, 1e-300, 99.95, 999999999999999.0, 1e15, 1e20};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-6, 16);
  // The exponent is drawn evenly, so small and large magnitudes get equal shares; odd turns are
  // negative.
  for (int i = 0; i < 20000; ++i) values.push_back(std::pow(10.0, spread(random)) * (i % 2 ? -1 : 1));
  // Decimal ties and the doubles either side of them.
  for (int i = 0; i < 2000; ++i) {
    // For i = 2 this is 0.0025, halfway between 0.002 and 0.003 at three digits.
    const double tie = (i + 0.5) / 1000.0;
    values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e9)});
  }
  // One string serves all calls, so text left from an earlier value would show up.
  std::string out = "kept text";
  for (const double value : values) {
    // Precisions 1 to 15 may take the quick path; 0, 16 and 17 go straight to the exact one.
    for (int precision = 0; precision <= 17; ++precision) {
      write_fixed_f64(value, precision, out);
      ASSERT_EQ(out, exact(value, precision)) << value << " to " << precision;
    }
  }
}

}  // namespace
}  // namespace qelt2
