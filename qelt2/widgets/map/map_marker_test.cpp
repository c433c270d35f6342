/*
 * Evaluates markers at one fixed instant, with their start times placed around it, so no clock is
 * read and no test waits. Each row of the table checks the curves, the two state queries and the
 * rounded look together.
 */
#include "qelt2/widgets/map/map_marker.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::map {
namespace {

using namespace std::chrono_literals;
using Instant = MapMarker::Instant;

const Instant kNow = Instant{} + 1000s;

TEST(MapMarker, AppearDisappearAndPulseCurvesAndTheLookTheyDraw) {
  struct Case {
    const char* what;
    MapMarker marker;
    float opacity, scale;
    bool animating, finished;
    // Radius in quarter pixels of the default 12 px disc, opacity in 255ths.
    MarkerLook look;
  };
  // Half way in, opacity is 1 - 0.5³ = 0.875 and scale 0.5 + 0.5 × 0.875 = 0.9375. The radius is
  // then 5.625 px, or 22.5 quarters, rounded to 23. A quarter of the 1.5 s pulse is 375 ms, where
  // the sine peaks: scale 1.1, 26.4 quarters, rounded to 26.
  const Case cases[] = {
      {"plain", {}, 1, 1, false, false, {24, 255}},
      {"zero animation, a millisecond after appearing", {.animation = 0s, .added_at = kNow - 1ms}, 1, 1, false, false, {24, 255}},
      {"appearing half way", {.animation = 400ms, .added_at = kNow - 200ms}, 0.875f, 0.9375f, true, false, {23, 223}},
      {"appearing in the future", {.animation = 400ms, .added_at = kNow + 1s}, 0, 0.5f, true, false, {}},
      {"removed half a duration ago", {.animation = 500ms, .removed_at = kNow - 250ms}, 0.25f, 1, true, false, {24, 64}},
      {"removed in the future", {.animation = 500ms, .removed_at = kNow + 1s}, 1, 1, false, false, {24, 255}},
      {"removed long ago", {.animation = 500ms, .removed_at = kNow - 1s}, 0, 1, false, true, {}},
      {"pulsing without instants", {.animation = 500ms, .pulse = true}, 1, 1, true, false, {24, 255}},
      {"pulsing a quarter period in", {.animation = 100ms, .added_at = kNow - 375ms, .pulse = true}, 1, 1.1f, true, false, {26, 255}},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.marker.opacity_at(kNow), c.opacity, 1e-4) << c.what;
    EXPECT_NEAR(c.marker.scale_at(kNow), c.scale, 1e-4) << c.what;
    EXPECT_EQ(c.marker.is_animating_at(kNow), c.animating) << c.what;
    EXPECT_EQ(c.marker.is_finished_at(kNow), c.finished) << c.what;
    EXPECT_EQ(c.marker.look_at(kNow), c.look) << c.what;
  }
}

}  // namespace
}  // namespace qelt2::widgets::map
