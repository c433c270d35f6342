/*
 * Pins down what the gradient parser accepts, what it reads and what it rejects, mainly through
 * parse_gradient and for the smaller readers directly. The parsed helper unwraps the expected kind
 * for tests that look inside a gradient. Where a test loops over a table, the text is streamed
 * into the failure message so that the broken case can be found.
 */
#include "qelt2/zss/parser/gradient.h"

#include <gtest/gtest.h>

namespace qelt2::zss {
namespace {

// The parser stores stops in linear colour, so the expected values go through the same conversion.
const Color kRed = srgb_to_linear({255, 0, 0, 255});
const Color kBlue = srgb_to_linear({0, 0, 255, 255});

template <typename Kind>
Kind parsed(std::string_view text) {
  const auto gradient = parse_gradient(text);
  EXPECT_TRUE(gradient.has_value()) << text;
  // std::get would throw on the wrong kind; recording a failure and returning an empty gradient
  // lets the test go on to its other cases.
  if (!gradient || !std::holds_alternative<Kind>(*gradient)) {
    ADD_FAILURE() << "wrong kind: " << text;
    return {};
  }
  return std::get<Kind>(*gradient);
}

TEST(ParseGradient, LinearAnglesAndDirections) {
  struct Case {
    const char* text;
    float angle;
  };
  const Case cases[] = {
      {"linear-gradient(90deg, red, blue)", 90},
      {"linear-gradient(red, blue)", 180},
      {"linear-gradient(To Right, #000 0%, #fff 100%)", 90},
      {"linear-gradient(to bottom left, red, blue)", 225},
      {"linear-gradient(to left top, red, blue)", 315},
      {"linear-gradient(0.25turn, red, blue)", 90},
      {"linear-gradient(3.14159rad, red, blue)", 179.99984f},
      {"linear-gradient(100grad, red, blue)", 90},
      {"linear-gradient(45 deg, red, blue)", 45},
      {"linear-gradient(-30, red, blue)", -30},
  };
  // The tolerance covers float rounding in the unit factors, as in 3.14159 * 57.29578 for the rad
  // case.
  for (const auto& c : cases) EXPECT_NEAR(parsed<LinearGradient>(c.text).angle, c.angle, 1e-3f) << c.text;

  const auto plain = parsed<LinearGradient>("linear-gradient(red, blue)");
  ASSERT_EQ(plain.stops.size(), 2u);
  EXPECT_EQ(plain.stops[0], (GradientStop{std::nullopt, kRed}));
  EXPECT_EQ(plain.stops[1], (GradientStop{std::nullopt, kBlue}));
  // Two blanks between the words make no direction: the argument is then a stop, which fails.
  EXPECT_FALSE(parse_gradient("linear-gradient(to  right, red, blue)"));
}

TEST(ParseGradient, StopsAndPositions) {
  const auto stops = parsed<LinearGradient>("linear-gradient(180deg, rgba(0, 0, 0, 0.5) 10%, transparent)").stops;
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_FLOAT_EQ(*stops[0].position, 0.1f);
  // An alpha of 0.5 is 127.5 of 255 and is expected to come out as 127, cut rather than rounded.
  EXPECT_FLOAT_EQ(stops[0].color.a, 127.0f / 255.0f);
  EXPECT_EQ(stops[1], (GradientStop{std::nullopt, {0, 0, 0, 0}}));

  const auto edges = parsed<LinearGradient>("linear-gradient(To Right, #000 0%, #fff 100%)").stops;
  // 0% must arrive as a set position of 0, not as an absent one.
  EXPECT_EQ(edges[0].position, 0.0f);
  EXPECT_EQ(edges[1].position, 1.0f);
  EXPECT_EQ(parsed<LinearGradient>("linear-gradient(red 0.3, blue)").stops[0].position, 0.3f);
  EXPECT_EQ(parsed<LinearGradient>("linear-gradient(red, , blue)").stops.size(), 2u);
  EXPECT_EQ(parsed<LinearGradient>("linear-gradient(red, blue,)").stops.size(), 2u);
}

TEST(ParseGradient, RadialAndConicGeometry) {
  const auto circle = parsed<RadialGradient>("radial-gradient(circle at 30% 40%, red, blue)");
  EXPECT_EQ(circle.shape, RadialShape::Circle);
  EXPECT_FLOAT_EQ(circle.center_x, 0.3f);
  EXPECT_FLOAT_EQ(circle.center_y, 0.4f);

  const auto plain = parsed<RadialGradient>("radial-gradient(red, blue)");
  EXPECT_EQ(plain.shape, RadialShape::Ellipse);
  EXPECT_EQ(plain.center_x, 0.5f);
  EXPECT_EQ(plain.stops.size(), 2u);

  const auto top = parsed<RadialGradient>("radial-gradient(ellipse at top, red, blue)");
  // One keyword moves its own axis and leaves the other centred.
  EXPECT_EQ(top.center_x, 0.5f);
  EXPECT_EQ(top.center_y, 0.0f);
  EXPECT_EQ(parsed<RadialGradient>("radial-gradient(closest-side circle, red, blue)").shape, RadialShape::Circle);

  const auto conic = parsed<ConicGradient>("conic-gradient(from 45deg at 25% 75%, red, blue)");
  EXPECT_EQ(conic.from_angle, 45);
  EXPECT_FLOAT_EQ(conic.center_x, 0.25f);
  EXPECT_FLOAT_EQ(conic.center_y, 0.75f);

  const auto centred = parsed<ConicGradient>("conic-gradient(at center, red, blue)");
  EXPECT_EQ(centred.from_angle, 0);
  EXPECT_EQ(centred.center_x, 0.5f);
  // An unreadable angle still counts as geometry because of "from ", so it becomes 0 and the two
  // colours remain the stops.
  EXPECT_EQ(parsed<ConicGradient>("conic-gradient(from sideways, red, blue)").from_angle, 0);
  EXPECT_EQ(parsed<ConicGradient>("conic-gradient(red, blue, white)").stops.size(), 3u);
}

TEST(ParseGradient, RejectsWhatIsNoGradient) {
  // One reason each: a single stop, no stops, a position unit that is not read, colours that do
  // not parse, an unknown function name, a capital in the name, no closing bracket and no
  // arguments.
  const char* texts[] = {
      "linear-gradient(90deg, red)",
      "linear-gradient(90deg)",
      "linear-gradient(180deg, red 50px, blue)",
      "linear-gradient(180deg, var(--surface) 0%, var(--background) 100%)",
      "repeating-linear-gradient(red, blue)",
      "Linear-gradient(red, blue)",
      "linear-gradient(red, blue",
      "linear-gradient()",
  };
  for (const char* text : texts) EXPECT_FALSE(parse_gradient(text)) << text;
}

TEST(ParseGradient, StopCountIsBounded) {
  const auto with_stops = [](std::size_t count) {
    // The angle is consumed as geometry and does not count towards the limit, so 64 colours pass
    // and 65 fail.
    std::string text = "linear-gradient(90deg";
    for (std::size_t i = 0; i < count; ++i) text += i % 2 ? ", #000000" : ", #ffffff";
    return text + ")";
  };
  EXPECT_TRUE(parse_gradient(with_stops(kMaxGradientStops)));
  EXPECT_FALSE(parse_gradient(with_stops(kMaxGradientStops + 1)));
}

TEST(GradientPosition, KeywordsComponentsAndFallbacks) {
  struct Case {
    const char* text;
    std::pair<float, float> position;
  };
  // A single component sets both axes, a third word is ignored, and unreadable or non-finite parts
  // give 0.5.
  const Case cases[] = {
      {"top", {0.5f, 0}},     {"bottom", {0.5f, 1}},      {"left", {0, 0.5f}},
      {"right", {1, 0.5f}},   {"center", {0.5f, 0.5f}},   {"top center", {0, 0.5f}},
      {"center top", {0.5f, 0}}, {"20%", {0.2f, 0.2f}},   {"10px 30%", {10, 0.3f}},
      {"abc 1", {0.5f, 1}},   {"", {0.5f, 0.5f}},         {"1 2 3", {1, 2}},
      {"inf% NaN", {0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    const auto [x, y] = parse_gradient_position(c.text);
    EXPECT_FLOAT_EQ(x, c.position.first) << c.text;
    EXPECT_FLOAT_EQ(y, c.position.second) << c.text;
  }
}

TEST(GradientArgs, SplitsOutsideParentheses) {
  // The commas inside rgb() do not split, and the empty piece before b stays while the last one
  // goes.
  EXPECT_EQ(split_gradient_args(" a , rgb(1, 2, 3) 5%, , b, "),
            (std::vector<std::string_view>{"a", "rgb(1, 2, 3) 5%", "", "b"}));
  EXPECT_EQ(parse_angle("1.5turn"), 540.0f);
  EXPECT_EQ(parse_angle("infdeg"), std::nullopt);
  // Units are matched in lower case only, unlike the direction words.
  EXPECT_EQ(parse_angle("90DEG"), std::nullopt);
}

}  // namespace
}  // namespace qelt2::zss
