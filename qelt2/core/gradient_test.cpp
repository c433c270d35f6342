#include "qelt2/core/gradient.h"

#include <gtest/gtest.h>

namespace qelt2 {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

GradientStop stop(Color color, std::optional<float> position = std::nullopt) { return {position, color}; }

std::vector<float> positions(const std::vector<GradientStop>& stops) {
  std::vector<float> out;
  for (const auto& resolved : Gradient::stops(stops)) out.push_back(resolved.position);
  return out;
}

void expect_positions(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << i;
}

TEST(GradientStops, FillsMissingPositions) {
  EXPECT_TRUE(Gradient::stops({}).empty());
  expect_positions(positions({stop(kRed, 0.7f)}), {0});
  expect_positions(positions({stop(kRed), stop(kGreen), stop(kBlue)}), {0, 0.5f, 1});
  expect_positions(positions({stop(kRed, 0), stop(kGreen), stop(kGreen), stop(kBlue, 0.9f)}), {0, 0.3f, 0.6f, 0.9f});
  expect_positions(positions({stop(kRed, 0.2f), stop(kGreen), stop(kBlue)}), {0.2f, 0.6f, 1});
  // Given positions are kept: not clamped, not sorted.
  expect_positions(positions({stop(kRed, 0.8f), stop(kBlue, -0.5f)}), {0.8f, -0.5f});
}

TEST(GradientColorAt, SamplesBetweenStops) {
  const Gradient two = LinearGradient{90, {stop(kRed), stop(kBlue)}};
  EXPECT_EQ(two.color_at(0), kRed);
  EXPECT_EQ(two.color_at(-1), kRed);
  EXPECT_EQ(two.color_at(2), kBlue);
  EXPECT_EQ(two.color_at(0.25f), (Color{0.75f, 0, 0.25f, 1}));

  EXPECT_EQ(Gradient(LinearGradient{}).color_at(0.5f), (Color{0, 0, 0, 0}));
  EXPECT_EQ(Gradient(RadialGradient{RadialShape::Circle, 0.5f, 0.5f, {stop(kGreen, 0.7f)}}).color_at(0.1f), kGreen);

  const Gradient hard = ConicGradient{0, 0.5f, 0.5f, {stop(kRed, 0), stop(kGreen, 0.5f), stop(kBlue, 0.5f), stop(kWhite, 1)}};
  EXPECT_EQ(hard.color_at(0.5f), kGreen);
  const Color above = hard.color_at(0.5001f);
  EXPECT_NEAR(above.b, 1.0f, 1e-3f);
  EXPECT_NEAR(above.r, 0.0f, 1e-3f);

  const Gradient tiny = LinearGradient{180, {stop(kRed, 0), stop(kGreen, 0.3f), stop(kBlue, 0.3000001f), stop(kWhite, 1)}};
  EXPECT_EQ(tiny.color_at(0.3000001f), kGreen);

  // Decreasing positions: the end checks come first, so t below the first position is its colour.
  const Gradient decreasing = LinearGradient{180, {stop(kRed, 0.8f), stop(kBlue, 0.2f)}};
  EXPECT_EQ(decreasing.color_at(0.5f), kRed);
  EXPECT_EQ(decreasing.color_at(0.9f), kBlue);
}

TEST(GradientColorAt, TransparentStopTakesNeighbourHue) {
  const Gradient fade_in = LinearGradient{180, {stop({0, 0, 0, 0}), stop(kRed)}};
  EXPECT_EQ(fade_in.color_at(0.5f), (Color{1, 0, 0, 0.5f}));
  const Gradient fade_out = LinearGradient{180, {stop(kBlue), stop({0, 0, 0, 0})}};
  EXPECT_EQ(fade_out.color_at(0.5f), (Color{0, 0, 1, 0.5f}));
}

}  // namespace
}  // namespace qelt2
