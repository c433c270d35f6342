#include "qelt2/animation/easing.h"

#include <gtest/gtest.h>

namespace qelt2::animation {
namespace {

using Kind = Easing::Kind;

TEST(EasingParse, NamesMapToCurves) {
  struct Case {
    const char* text;
    Easing easing;
  };
  const Easing standard = Easing::cubic_bezier(0.25f, 0.1f, 0.25f, 1);
  const Case cases[] = {
      {"linear", {Kind::Linear, {}}},
      {"ease-in", Easing::cubic_bezier(0.42f, 0, 1, 1)},
      {"ease-out", Easing::cubic_bezier(0, 0, 0.58f, 1)},
      {"  ease-in-out\t", Easing::cubic_bezier(0.42f, 0, 0.58f, 1)},
      {"ease-in-sine", {Kind::EaseInSine, {}}},
      {"ease-in-out-quad", {Kind::EaseInOutQuad, {}}},
      {"ease-in-out-cubic", {Kind::EaseInOutCubic, {}}},
      {"ease-out-back", {Kind::EaseOutBack, {}}},
      {"ease-in-elastic", {Kind::EaseInElastic, {}}},
      {"ease-in-out-bounce", {Kind::EaseInOutBounce, {}}},
      {"ease", standard},
      {"cubic-bezier(0.4, 0, 0.2, 1)", standard},
      {"ease-in-quart", standard},
      {"Linear", standard},
      {"", standard},
  };
  for (const auto& c : cases) EXPECT_EQ(Easing::parse(c.text), c.easing) << c.text;
}

TEST(EasingParse, VariantNumbersAreFixed) {
  EXPECT_EQ(static_cast<std::uint32_t>(Kind::EaseInBack), 22u);
  EXPECT_EQ(static_cast<std::uint32_t>(Kind::CubicBezier), 31u);
  EXPECT_EQ(static_cast<std::uint32_t>(Kind::Steps), 32u);
}

}  // namespace
}  // namespace qelt2::animation
