/*
 * Checks how style texts become easing curves and what the curves return. Parsing cases compare
 * whole Easing values, so kind and parameters must both match, and rejected texts must yield the
 * default curve. Evaluation is compared with a table of values, then probed at the ends, outside
 * the input range and in the special cases of the Bezier solver and the step curve.
 */
#include "qelt2/animation/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>

namespace qelt2::animation {
namespace {

using Kind = Easing::Kind;

TEST(EasingParse, NamesMapToCurves) {
  struct Case {
    const char* text;
    Easing easing;
  };
  const Easing standard = Easing::cubic_bezier(0.25f, 0.1f, 0.25f, 1);
  // The last four rows fall back to the default curve: "ease" is not in the name table either, and
  // "Linear" fails on its capital letter.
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
      {"ease-in-quart", standard},
      {"Linear", standard},
      {"", standard},
  };
  for (const auto& c : cases) EXPECT_EQ(Easing::parse(c.text), c.easing) << c.text;
}

TEST(EasingParse, CubicBezierReadsFourNumbersWithTimesInTheUnitRange) {
  struct Case {
    const char* text;
    Easing easing;
  };
  const Easing standard = Easing::cubic_bezier(0.25f, 0.1f, 0.25f, 1);
  // The third row puts both x values on the limits 1 and 0, which are allowed, with y values far
  // outside them. The rejected rows cover an x above 1 and below 0, too few and too many numbers,
  // a word, NaN, an unclosed bracket and an empty piece.
  const Case cases[] = {
      {"cubic-bezier(0.4, 0, 0.2, 1)", Easing::cubic_bezier(0.4f, 0, 0.2f, 1)},
      {" cubic-bezier(0.68,-0.55,0.265,1.55) ", Easing::cubic_bezier(0.68f, -0.55f, 0.265f, 1.55f)},
      {"cubic-bezier( 1 , 2 , 0 , -3 )", Easing::cubic_bezier(1, 2, 0, -3)},
      {"cubic-bezier(1.2, 0, 0.2, 1)", standard},
      {"cubic-bezier(0.4, 0, -0.1, 1)", standard},
      {"cubic-bezier(0.4, 0, 0.2)", standard},
      {"cubic-bezier(0.4, 0, 0.2, 1, 1)", standard},
      {"cubic-bezier(0.4, x, 0.2, 1)", standard},
      {"cubic-bezier(0.4, NaN, 0.2, 1)", standard},
      {"cubic-bezier(0.4, 0, 0.2, 1", standard},
      {"cubic-bezier(0.4, 0, , 1)", standard},
  };
  for (const auto& c : cases) EXPECT_EQ(Easing::parse(c.text), c.easing) << c.text;
}

// The enumerators are numbered implicitly from 0, so inserting or removing one shifts all later
// ones; these three checks catch such a shift.
TEST(EasingParse, VariantNumbersAreFixed) {
  EXPECT_EQ(static_cast<std::uint32_t>(Kind::EaseInBack), 22u);
  EXPECT_EQ(static_cast<std::uint32_t>(Kind::CubicBezier), 31u);
  EXPECT_EQ(static_cast<std::uint32_t>(Kind::Steps), 32u);
}

// Supplies parameters for the two kinds that read them. With zeroed parameters, Steps would have a
// count of 0 and simply return t.
Easing curve(Kind kind) {
  if (kind == Kind::CubicBezier) return Easing::cubic_bezier(0.25f, 0.1f, 0.25f, 1);
  if (kind == Kind::Steps) return Easing::steps(4);
  return {kind, {}};
}

TEST(EasingApply, EveryCurveMatchesItsFormula) {
  struct Case {
    Kind kind;
    // For example, EaseInQuad gives 0.8 * 0.8 = 0.64 in the last column, and Steps with four steps
    // gives floor(2) / 3 = 0.666667 in the middle one.
    std::array<float, 3> at;  // t = 0.25, 0.5, 0.8
  };
  const Case cases[] = {
      {Kind::Linear, {0.250000f, 0.500000f, 0.800000f}},
      {Kind::EaseInSine, {0.076120f, 0.292893f, 0.690983f}},
      {Kind::EaseOutSine, {0.382683f, 0.707107f, 0.951057f}},
      {Kind::EaseInOutSine, {0.146447f, 0.500000f, 0.904508f}},
      {Kind::EaseInQuad, {0.062500f, 0.250000f, 0.640000f}},
      {Kind::EaseOutQuad, {0.437500f, 0.750000f, 0.960000f}},
      {Kind::EaseInOutQuad, {0.125000f, 0.500000f, 0.920000f}},
      {Kind::EaseInCubic, {0.015625f, 0.125000f, 0.512000f}},
      {Kind::EaseOutCubic, {0.578125f, 0.875000f, 0.992000f}},
      {Kind::EaseInOutCubic, {0.062500f, 0.500000f, 0.968000f}},
      {Kind::EaseInQuart, {0.003906f, 0.062500f, 0.409600f}},
      {Kind::EaseOutQuart, {0.683594f, 0.937500f, 0.998400f}},
      {Kind::EaseInOutQuart, {0.031250f, 0.500000f, 0.987200f}},
      {Kind::EaseInQuint, {0.000977f, 0.031250f, 0.327680f}},
      {Kind::EaseOutQuint, {0.762695f, 0.968750f, 0.999680f}},
      {Kind::EaseInOutQuint, {0.015625f, 0.500000f, 0.994880f}},
      {Kind::EaseInExpo, {0.005524f, 0.031250f, 0.250000f}},
      {Kind::EaseOutExpo, {0.823223f, 0.968750f, 0.996094f}},
      {Kind::EaseInOutExpo, {0.015625f, 0.500000f, 0.992188f}},
      {Kind::EaseInCirc, {0.031754f, 0.133975f, 0.400000f}},
      {Kind::EaseOutCirc, {0.661438f, 0.866025f, 0.979796f}},
      {Kind::EaseInOutCirc, {0.066987f, 0.500000f, 0.958258f}},
      {Kind::EaseInBack, {-0.064137f, -0.087698f, 0.294198f}},
      {Kind::EaseOutBack, {0.817410f, 1.087697f, 1.046451f}},
      {Kind::EaseInOutBack, {-0.099682f, 0.500000f, 1.092556f}},
      {Kind::EaseInElastic, {-0.005524f, -0.015625f, -0.125000f}},
      {Kind::EaseOutElastic, {0.911612f, 1.015625f, 1.001953f}},
      {Kind::EaseInOutElastic, {0.011969f, 0.500000f, 1.003906f}},
      {Kind::EaseInBounce, {0.027344f, 0.234375f, 0.697500f}},
      {Kind::EaseOutBounce, {0.472656f, 0.765625f, 0.940000f}},
      {Kind::EaseInOutBounce, {0.117188f, 0.500000f, 0.886250f}},
      {Kind::CubicBezier, {0.408511f, 0.802403f, 0.975625f}},
      {Kind::Steps, {0.333333f, 0.666667f, 1.000000f}},
  };
  // Kinds run from 0 to 32, so a new kind needs a new row and a new count here.
  ASSERT_EQ(std::size(cases), 33u);
  const float ts[] = {0.25f, 0.5f, 0.8f};
  for (const auto& c : cases) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(curve(c.kind).apply(ts[i]), c.at[i], 2e-5f) << static_cast<int>(c.kind) << " at " << ts[i];
    }
  }
}

TEST(EasingApply, ProgressIsClampedAndEndsAreExact) {
  // The loop relies on Steps being the last enumerator.
  for (std::uint32_t k = 0; k <= static_cast<std::uint32_t>(Kind::Steps); ++k) {
    const Easing e = curve(static_cast<Kind>(k));
    // A small tolerance is allowed because sines and roots in float need not hit the ends exactly.
    EXPECT_NEAR(e.apply(0), 0, 1e-6f) << k;
    EXPECT_NEAR(e.apply(1), 1, 1e-6f) << k;
    // Exact equality is right here, because clamping hands the same t to the curve in both calls.
    EXPECT_EQ(e.apply(-0.5f), e.apply(0)) << k;
    EXPECT_EQ(e.apply(1.7f), e.apply(1)) << k;
  }
  // These curves have explicit branches for their ends, so the results must be exact; the bare
  // exponential would miss by about 0.001.
  EXPECT_EQ(Easing{Kind::EaseInExpo}.apply(0), 0.0f);
  EXPECT_EQ(Easing{Kind::EaseOutExpo}.apply(1), 1.0f);
  EXPECT_EQ(Easing{Kind::EaseInOutElastic}.apply(0), 0.0f);
  EXPECT_EQ(Easing{Kind::EaseInOutElastic}.apply(1), 1.0f);
}

TEST(EasingApply, BezierSolverCases) {
  EXPECT_NEAR(Easing::cubic_bezier(0.25f, 0.1f, 0.25f, 1).apply(0.5f), 0.8024f, 5e-5f);
  // The control points mirror each other about the centre, so the curve passes through (0.5, 0.5).
  EXPECT_NEAR(Easing::cubic_bezier(0.42f, 0, 0.58f, 1).apply(0.5f), 0.5f, 1e-5f);
  // With x1 = 0, the derivative is zero at the start, so the solver has to stop before dividing.
  const Easing flat_start = Easing::cubic_bezier(0, 0, 0.58f, 1);
  EXPECT_EQ(flat_start.apply(0), 0.0f);
  EXPECT_GT(flat_start.apply(0.3f), 0.3f);
}

TEST(EasingApply, BackAndElasticLeaveTheUnitRange) {
  // The dip is deepest near t = 2 * C1 / (3 * C3), about 0.42. The out curve is its mirror image,
  // so it peaks at 1 - 0.42 = 0.58.
  EXPECT_NEAR(Easing{Kind::EaseInBack}.apply(0.42f), -0.1f, 2e-3f);
  EXPECT_NEAR(Easing{Kind::EaseOutBack}.apply(0.58f), 1.1f, 2e-3f);
}

TEST(EasingApply, StepsHoldTheLastStepAtOne) {
  const Easing four = Easing::steps(4);
  EXPECT_FLOAT_EQ(four.apply(0.3f), 1.0f / 3);
  // floor(3.96) / 3 is already 1, so the last step is reached before the progress ends.
  EXPECT_EQ(four.apply(0.99f), 1.0f);
  EXPECT_EQ(four.apply(1), 1.0f);
  // Without the branch for t = 1, this would be floor(2) / 1 = 2.
  EXPECT_EQ(Easing::steps(2).apply(1), 1.0f);
  // A count of zero has no steps to take and returns the progress unchanged.
  EXPECT_EQ(Easing::steps(0).apply(0.37f), 0.37f);
}

}  // namespace
}  // namespace qelt2::animation
