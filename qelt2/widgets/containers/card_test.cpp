/*
 * Puts cards through the widget harness and compares elevation, measured size, layout hint and the
 * full display dump with literal values. The dumps pin both the paint order and the numbers, so a
 * changed default shows up here.
 */
#include "qelt2/widgets/containers/card.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::containers {
namespace {

using testing::HarnessOptions;
using testing::WidgetHarness;

TEST(Card, DefaultsToAWhitePanelWithASoftShadowAndSixteenPixelPadding) {
  WidgetHarness h;
  // Inside the row the card is painted at its measured 132x52; mounted directly, as in the next
  // test, it fills the 400x300 window.
  h.mount(Row(Card()));
  h.frame();
  auto& card = h.element<CardElement>("Card");
  const widget::tree::layout::Constraints unbounded{INFINITY, INFINITY, 0, INFINITY, 0, INFINITY};
  // Less the padding of 16 on each side, 132x52 leaves 100x20.
  EXPECT_EQ(card.measure(unbounded), (widget::tree::layout::Size{132, 52}));
  EXPECT_EQ(card.layout_hint(), widget::tree::layout::LayoutHint(widget::tree::layout::hint::Padding{16, 16, 16, 16}));
  h.frame();
  EXPECT_EQ(h.dump(),
            "shadow 0,0 132x52 #00000026 r=12 offset=0,1 blur=4\n"
            "rect 0,0 132x52 #ffffffff r=12\n"
            "clip 0,0 132x52\n"
            "pop_clip\n");
}

TEST(Card, KeepsStyledValuesAndTakesTheElevationFromTheFirstShadow) {
  WidgetHarness h(HarnessOptions{.sheet = ".c { background-color: #f3f4f6; padding-left: 4; border-radius: 50%;"
                                          " box-shadow: 0 2 12 #000000; }"});
  h.mount(styled(Card()).class_("c"));
  h.frame();
  auto& card = h.element<CardElement>("Card");
  // The dump shows half of this 6 as the offset and twice as the blur; the style's own offset 2
  // and shadow colour do not appear. The radius 150 is 50% of the smaller side, 300.
  EXPECT_EQ(card.elevation(), 6);
  EXPECT_EQ(h.dump(),
            "shadow 0,0 400x300 #00000026 r=150 offset=0,3 blur=12\n"
            "rect 0,0 400x300 #f3f4f6ff r=150\n"
            "clip 0,0 400x300\n"
            "pop_clip\n");
  // A later style without those properties keeps the colour and the padding.
  card.reset_style();
  card.apply_style({});
  EXPECT_EQ(std::get<widget::tree::layout::hint::Padding>(card.layout_hint()).left, 4);
}

}  // namespace
}  // namespace qelt2::widgets::containers
