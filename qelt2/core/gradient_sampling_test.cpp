#include "qelt2/core/gradient_sampling.h"

#include <gtest/gtest.h>

namespace qelt2 {
namespace {

const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color CLEAR{0, 0, 0, 0};

TEST(GradientStops, FillsMissingPositions) {
  struct Case {
    std::vector<std::optional<float>> given;
    std::vector<float> resolved;
  };
  const Case cases[] = {
      {{}, {}},
      {{0.7f}, {0}},
      {{std::nullopt, std::nullopt}, {0, 1}},
      {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}, {0, 1.0f / 3, 2.0f / 3, 1}},
      {{0.2f, std::nullopt, std::nullopt, 0.8f}, {0.2f, 0.4f, 0.6f, 0.8f}},
      {{0.9f, 0.1f, std::nullopt}, {0.9f, 0.1f, 1}},  // kept unsorted
      {{std::nullopt, 1.5f}, {0, 1.5f}},              // kept unclamped
  };
  for (const Case& c : cases) {
    std::vector<GradientStop> stops;
    for (const auto& p : c.given) stops.push_back({p, RED});
    const auto resolved = resolve_stops(stops);
    ASSERT_EQ(resolved.size(), c.resolved.size());
    for (std::size_t i = 0; i < resolved.size(); ++i)
      EXPECT_FLOAT_EQ(resolved[i].position, c.resolved[i]) << i;
  }
}

TEST(GradientColorAt, InterpolatesClampsAndFadesWithoutDarkening) {
  const std::vector<StopPoint> red_blue{{RED, 0.2f}, {BLUE, 0.8f}};
  EXPECT_EQ(color_at(red_blue, -1), RED);
  EXPECT_EQ(color_at(red_blue, 0.1f), RED);
  EXPECT_EQ(color_at(red_blue, 0.5f), (Color{0.5f, 0, 0.5f, 1}));
  EXPECT_EQ(color_at(red_blue, 2), BLUE);
  const std::vector<StopPoint> to_clear{{RED, 0}, {CLEAR, 1}};
  EXPECT_EQ(color_at(to_clear, 0.5f), (Color{1, 0, 0, 0.5f}));
  const std::vector<StopPoint> hard{{RED, 0}, {RED, 0.5f}, {BLUE, 0.5f}, {BLUE, 1}};
  EXPECT_EQ(color_at(hard, 0.5f), RED);
  EXPECT_EQ(color_at(std::vector<StopPoint>{}, 0.5f), CLEAR);
  const Gradient g = LinearGradient{90, {{std::nullopt, RED}, {std::nullopt, BLUE}}};
  EXPECT_EQ(color_at(g, 0.25f), (Color{0.75f, 0, 0.25f, 1}));
}

}  // namespace
}  // namespace qelt2
