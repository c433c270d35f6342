#include "qelt2/zss/parser/value.h"

#include <cmath>

#include <gtest/gtest.h>

#include "qelt2/zss/parser/color.h"
#include "qelt2/zss/parser/duration.h"
#include "qelt2/zss/parser/text_shadow.h"

namespace qelt2::zss {
namespace {

using V = StyleValue;

// The expectation does not stop the test, so a failed parse yields a default value and the
// remaining cases of a table still run.
StyleValue value_of(std::string_view text) {
  ParseCursor cursor{text};
  auto value = parse_value(cursor);
  EXPECT_TRUE(value.has_value()) << text;
  return value ? *value : StyleValue{};
}

// The last item in the error text is the line number, so these comparisons check the line as well.
std::string error_of(std::string_view text) {
  ParseCursor cursor{text};
  auto value = parse_value(cursor);
  EXPECT_FALSE(value.has_value()) << text;
  return value ? "" : debug_text(value.error());
}

TEST(ParseValue, ClassifiesTexts) {
  struct Case {
    const char* text;
    StyleValue value;
  };
  // Near misses stay keywords with their text unchanged. In `12 px` the suffix is " px" with its
  // space, `12PX` differs in case, and `5.5.5` consists of number characters only but is no
  // number. The `var(--border)` in the middle of a text is not extracted, because only a leading
  // `var(` is.
  const Case cases[] = {
      {"  12px  ", V::Length{12, LengthUnit::Px}},
      {"-0.5em", V::Length{-0.5f, LengthUnit::Em}},
      {"50%", V::Length{50, LengthUnit::Percent}},
      {"2rem", V::Length{2, LengthUnit::Rem}},
      {"100vw", V::Length{100, LengthUnit::Vw}},
      {"10vh", V::Length{10, LengthUnit::Vh}},
      {"12 px", V::Keyword{"12 px"}},
      {"12PX", V::Keyword{"12PX"}},
      {"5", V::Number{5}},
      {"0.85", V::Number{0.85f}},
      {"1e3", V::Number{1000}},
      {"5.5.5", V::Keyword{"5.5.5"}},
      {"#FFF", V::Color{{255, 255, 255, 255}}},
      {"#ffff", V::Keyword{"#ffff"}},
      {"Red", V::Color{{255, 0, 0, 255}}},
      {"unset", V::Unset{}},
      {"inherit", V::Inherit{}},
      {"initial", V::Initial{}},
      {"Inherit", V::Keyword{"Inherit"}},
      {"var(--accent)", V::Var{"--accent"}},
      {"var( --accent )", V::Var{"--accent"}},
      {"1px solid var(--border)", V::Keyword{"1px solid var(--border)"}},
      {"all 150ms ease", V::Keyword{"all 150ms ease"}},
      {"darken(red, 2)", V::Color{{0, 0, 0, 255}}},
      {"a /* note */ b", V::Keyword{"a /* note */ b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(value_of(c.text), c.value) << c.text;
}

TEST(ParseValue, NonFiniteNumbersNeverBecomeSizes) {
  // Sixty nines, like `1e39` below, exceed the largest float, about 3.4e38. With `px` the text
  // takes the length path, without it the number path.
  const std::string huge(60, '9');
  const char* texts[] = {"NaN", "inf", "-infinity", "1e39"};
  for (const char* text : texts) EXPECT_EQ(value_of(text), V::Keyword{text}) << text;
  EXPECT_EQ(value_of(huge + "px"), V::Keyword{huge + "px"});
  EXPECT_EQ(value_of(huge), V::Keyword{huge});
}

TEST(ParseValue, StopsAtTerminatorsOutsideBrackets) {
  // The bracket raises the depth to 1, so the first `;` is part of the value and the second ends
  // it.
  ParseCursor cursor{"a(b;c) d; next"};
  EXPECT_EQ(*parse_value(cursor), V::Keyword{"a(b;c) d"});
  EXPECT_EQ(cursor.rest(), "; next");

  ParseCursor block{"x {y} z } rest"};
  // The space before the last `}` is trimmed from the value, yet the cursor has passed it.
  EXPECT_EQ(*parse_value(block), V::Keyword{"x {y} z"});
  EXPECT_EQ(block.rest(), "} rest");

  // A leading `var(...)` is a complete value by itself, and the text after it is left in place.
  ParseCursor var{"var(--a) 2px;"};
  EXPECT_EQ(*parse_value(var), V::Var{"--a"});
  EXPECT_EQ(var.rest(), " 2px;");

  ParseCursor lines{"\n\n  red\n;"};
  parse_value(lines);
  EXPECT_EQ(lines.line, 4u);
}

TEST(ParseValue, ReportsItsErrors) {
  EXPECT_EQ(error_of("var(accent)"), "InvalidValue(\"var()\", \"Expected --variable\", 1)");
  EXPECT_EQ(error_of("var(--c, red)"), "UnexpectedToken(\"Expected ')', got Some(',')\", 1)");
  EXPECT_EQ(error_of("var(--c"), "UnexpectedToken(\"Expected ')', got None\", 1)");
  // The dashes satisfy the `--variable` check, so the complaint comes from the empty identifier
  // after them.
  EXPECT_EQ(error_of("var(--)"), "UnexpectedToken(\"Expected identifier\", 1)");
  EXPECT_EQ(error_of("  ;"), "InvalidValue(\"empty\", \"value expected\", 1)");
  EXPECT_EQ(error_of("\n}"), "InvalidValue(\"empty\", \"value expected\", 2)");
}

TEST(ParseColor, ReadsHexFunctionsAndNames) {
  struct Case {
    const char* text;
    std::optional<Rgba8> color;
  };
  // Short hex digits are doubled, so `#f80` is ff, 88, 00. Alpha is clamped to 0..1 and scaled
  // with the fraction dropped: 0.5 gives 127.5, stored as 127. Channels must be whole numbers up
  // to 255, and a fifth argument is ignored. Colour names match in any case, function names only
  // in lower case.
  const Case cases[] = {
      {"#fff", Rgba8{255, 255, 255, 255}},
      {"#f80", Rgba8{255, 136, 0, 255}},
      {" #336699 ", Rgba8{0x33, 0x66, 0x99, 255}},
      {"#33669980", Rgba8{0x33, 0x66, 0x99, 0x80}},
      {"#ffff", std::nullopt},
      {"#12345g", std::nullopt},
      {"#", std::nullopt},
      {"rgb(1, 2, 3)", Rgba8{1, 2, 3, 255}},
      {"rgba(255, 0, 0, 0.5)", Rgba8{255, 0, 0, 127}},
      {"rgba(255, 0, 0, 2)", Rgba8{255, 0, 0, 255}},
      {"rgba(255, 0, 0, -1)", Rgba8{255, 0, 0, 0}},
      {"rgb(1,2,3,0.2,9)", Rgba8{1, 2, 3, 51}},
      {"rgb(256, 0, 0)", std::nullopt},
      {"rgb(1.5, 0, 0)", std::nullopt},
      {"rgb(10%, 0, 0)", std::nullopt},
      {"rgb(1, 2)", std::nullopt},
      {"rgba(1, 2, 3, x)", std::nullopt},
      {"rgba(1, 2, 3, NaN)", std::nullopt},
      {"RGB(1, 2, 3)", std::nullopt},
      {"GREEN", Rgba8{0, 128, 0, 255}},
      {"blue", Rgba8{0, 0, 255, 255}},
      {"black", Rgba8{0, 0, 0, 255}},
      {"White", Rgba8{255, 255, 255, 255}},
      {"transparent", Rgba8{0, 0, 0, 0}},
      {"orange", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_color(c.text), c.color) << c.text;
}

TEST(ParseColorAdjust, DarkensAndLightens) {
  struct Case {
    const char* text;
    std::optional<Rgba8> color;
  };
  // Darkening white by 0.2 leaves 255 * 0.8 = 204; lightening 0x66 by 0.5 goes halfway to 255,
  // 178.5, stored as 178. Without an amount black rises to 25, which fits a default of 0.1.
  // Amounts are clamped to 0..1, so 2 gives black and -3 changes nothing, and alpha is kept.
  const Case cases[] = {
      {"darken(#ffffff, 0.2)", Rgba8{204, 204, 204, 255}},
      {"lighten(#000000)", Rgba8{25, 25, 25, 255}},
      {"lighten(#336699, 0.5)", Rgba8{153, 178, 204, 255}},
      {"darken(red, 2)", Rgba8{0, 0, 0, 255}},
      {"lighten(red, -3)", Rgba8{255, 0, 0, 255}},
      {"darken(rgba(0, 0, 255, 0.5), 0.5)", Rgba8{0, 0, 127, 127}},
      {"darken(var(--a), 0.2)", std::nullopt},
      {"darken(red, much)", std::nullopt},
      {"darken(red", std::nullopt},
      {"Darken(red)", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_color_adjust(c.text), c.color) << c.text;
}

TEST(ParseDuration, ReadsSecondsAndMilliseconds) {
  struct Case {
    const char* text;
    std::optional<float> seconds;
  };
  // A bare number counts as milliseconds. Repeated suffixes are accepted, so `5msms` equals `5ms`,
  // but leading white space is not.
  const Case cases[] = {
      {"150ms", 0.15f}, {"150", 0.15f},       {"0.3s", 0.3f},          {"2s", 2.0f},
      {"200ms", 0.2f},  {"5msms", 0.005f},    {"fast", std::nullopt},  {"ms", std::nullopt},
      {"", std::nullopt}, {"infs", std::nullopt}, {"NaNms", std::nullopt}, {" 150ms", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto seconds = parse_duration(c.text);
    // Stops the test on a mismatch, so both optionals hold a value when they are dereferenced
    // below.
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.text;
    if (seconds) {
      EXPECT_FLOAT_EQ(*seconds, *c.seconds) << c.text;
    }
  }
}

TEST(ParseTextShadow, ReadsOffsetsBlurAndColour) {
  const auto with_blur = parse_text_shadow("0 1 2 rgba(0, 0, 0, 0.2)");
  ASSERT_TRUE(with_blur);
  EXPECT_EQ(with_blur->offset_x, 0);
  EXPECT_EQ(with_blur->offset_y, 1);
  EXPECT_EQ(with_blur->blur, 2);
  // The colour passes through 8-bit channels, so alpha 0.2 arrives as 51 / 255.
  EXPECT_FLOAT_EQ(with_blur->color[3], 51.0f / 255.0f);

  EXPECT_EQ(parse_text_shadow(" 2 2 "), (TextShadow{{0, 0, 0, 0.5f}, 2, 2, 0}));
  // The attempt to read a blur fails at `r` without consuming anything, so `red` is still there
  // for the colour.
  EXPECT_EQ(parse_text_shadow("-1.5 3 red"), (TextShadow{{1, 0, 0, 1}, -1.5f, 3, 0}));
  EXPECT_EQ(parse_text_shadow("1px 2px"), std::nullopt);
  // The 3 is taken as the blur, and the `px` left over is then refused as a colour.
  EXPECT_EQ(parse_text_shadow("1 2 3px"), std::nullopt);
  EXPECT_EQ(parse_text_shadow("1"), std::nullopt);
  EXPECT_EQ(parse_text_shadow("1 2 nocolour"), std::nullopt);
  EXPECT_EQ(parse_text_shadow(std::string(60, '9') + " 1"), std::nullopt);
}

}  // namespace
}  // namespace qelt2::zss
