/*
 * Checks the placement arithmetic with whole numbers, which floats hold exactly, so plain equality
 * is enough. The cases sit on and just past the limits, where a changed comparison or a missing
 * gap would show.
 */
#include "qelt2/widgets/popup/placement.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::popup {
namespace {

TEST(PopupPlacement, OpensAboveOnlyWhenItFitsAboveAndNotBelow) {
  struct Case {
    float y;
    float height;
    float viewport;
    float popup;
    bool above;
  };
  const Case cases[] = {
      {500, 40, 600, 200, true},    // 204 <= 500 and 600 < 744
      {150, 40, 600, 200, false},   // fits on neither side: below
      {100, 40, 800, 200, false},   // fits below
      {700, 40, 800, 200, true},
      {204, 40, 400, 200, true},    // exactly fits above
      {203, 40, 400, 200, false},
      {300, 40, 548, 200, false},   // exactly fits below
  };
  for (const Case& c : cases) {
    // The message gives the field's top and the viewport height, which tell the rows apart.
    EXPECT_EQ(opens_above({10, c.y, 100, c.height}, c.popup, c.viewport), c.above) << c.y << " in " << c.viewport;
  }
}

TEST(PopupPlacement, PopupAndRegionCoverTheSideChosen) {
  // Below, the top is 500 + 40 + 4 = 544; above, it is 500 - 200 - 4 = 296. The region is 40 + 4 +
  // 200 = 244 high either way.
  const Rect field{10, 500, 120, 40};
  EXPECT_EQ(popup_rect(field, 200, false), (Rect{10, 544, 120, 200}));
  EXPECT_EQ(popup_rect(field, 200, true), (Rect{10, 296, 120, 200}));
  EXPECT_EQ(overlay_region(field, 200, false), (Rect{10, 500, 120, 244}));
  EXPECT_EQ(overlay_region(field, 200, true), (Rect{10, 296, 120, 244}));
}

TEST(PopupPlacement, HeightIsTheContentWithinTheLimits) {
  PopupStyle palette;
  EXPECT_EQ(popup_height(3 * ROW_HEIGHT, palette), 108);
  EXPECT_EQ(popup_height(10 * ROW_HEIGHT, palette), 200);
  EXPECT_EQ(popup_height(10 * ROW_HEIGHT, palette, 300), 300);
  // The same style carries on from here, so the last check has both limits set.
  palette.min_height = 200;
  EXPECT_EQ(popup_height(3 * ROW_HEIGHT, palette), 200);
  palette.max_height = 50;
  EXPECT_EQ(popup_height(3 * ROW_HEIGHT, palette, 300), 200);  // the minimum wins
}

TEST(PopupPlacement, WheelKeepsTheOffsetWithinTheList) {
  EXPECT_EQ(scrolled(0, -50, 360, 200), 50);
  // 150 + 50 would be 200, but the list ends at 360 - 200 = 160.
  EXPECT_EQ(scrolled(150, -50, 360, 200), 160);
  EXPECT_EQ(scrolled(20, 50, 360, 200), 0);
  EXPECT_EQ(scrolled(0, -50, 108, 200), 0);
}

}  // namespace
}  // namespace qelt2::widgets::popup
