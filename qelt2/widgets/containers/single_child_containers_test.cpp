/*
 * Checks the layout containers one by one: insets, leaf sizes, hints and animated sizes. Some
 * tests ask an element directly and need no frame; those that depend on a style sheet or on bounds
 * run one first. The AnimatedSize tests advance time by hand through ticks, so their results do
 * not depend on the clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/animated_size.h"
#include "qelt2/widgets/containers/center.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/flex.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/containers/stack.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::containers {
namespace {

using testing::HarnessOptions;
using testing::WidgetHarness;
namespace layout = widget::tree::layout;

// Infinite maxima with a minimum of 0 make each container fall back on its own leaf size.
constexpr layout::Constraints kUnbounded{INFINITY, INFINITY, 0, INFINITY, 0, INFINITY};

TEST(Padding, SidesOverrideAllAndTheStyleOverridesOneSide) {
  WidgetHarness h(HarnessOptions{.sheet = "Padding { padding-top: 4; }"});
  h.mount(Padding(8, DecoratedBox()).with_left(2));
  h.frame();
  auto& padding = h.element<PaddingElement>("Padding");
  // The left 2 comes from the builder, the top 4 from the sheet, and the other two sides keep the
  // 8. The two results order the sides differently: the top is third in insets() but second in the
  // hint.
  EXPECT_EQ(padding.insets(), (std::array<float, 4>{2, 8, 4, 8}));
  EXPECT_EQ(padding.layout_hint(), layout::LayoutHint(layout::hint::Padding{2, 4, 8, 8}));
}

TEST(LayoutContainers, LeafSizesInUnboundedSpace) {
  WidgetHarness h;
  h.mount(Row(Padding(8, DecoratedBox()).with_left(2), Stack(), Flex(), Center()));
  const auto padding = h.element<PaddingElement>("Padding").measure(kUnbounded);
  // The insets are added around a leaf of 40 by 20, which gives 50 by 36.
  EXPECT_EQ(padding.width, 2 + 8 + 40);
  EXPECT_EQ(padding.height, 8 + 8 + 20);
  const auto stack = h.element<StackElement>("Stack").measure(kUnbounded);
  EXPECT_EQ(stack.width, 40);
  EXPECT_EQ(stack.height, 40);
  EXPECT_EQ(h.element<FlexElement>("Flex").measure(kUnbounded).height, 40);
  // A Center has no leaf size of its own and answers 0 by 0, unlike the Stack and Flex above.
  EXPECT_EQ(h.element<CenterElement>("Center").measure(kUnbounded), (layout::Size{0, 0}));
}

TEST(LayoutContainers, AnUnboundedLeafAnswerNeverReachesTheLayoutAsInfinity) {
  // A Center without a child in an unbounded row: its size stays finite through the layout.
  WidgetHarness h;
  h.mount(Column(Row(Center(), DecoratedBox().child(widgets::basic::Text("x")))));
  h.frame();
  const auto center = h.element<CenterElement>("Center").bounds();
  EXPECT_TRUE(std::isfinite(center.width));
  EXPECT_TRUE(std::isfinite(center.height));
}

TEST(Flex, HintFollowsWrapThenDirection) {
  struct Case {
    Flex flex;
    layout::LayoutHint hint;
  };
  // Wrap is decided before direction: the first case sets both wrap and vertical and still expects
  // the Flex hint, with the one gap of 6 in both of its gap places. Vertical without wrap gives a
  // Column, neither gives a Row.
  const Case cases[] = {
      {Flex().with_wrap(true).with_vertical(true).with_gap(6).with_justify(MainAlign::Center),
       layout::hint::Flex{6, 6, MainAlign::Center, CrossAlign::Start}},
      {Flex().with_vertical(true).with_gap(6).with_align_items(CrossAlign::End),
       layout::hint::Column{6, CrossAlign::End, MainAlign::Start}},
      {Flex().with_gap(6).with_justify(MainAlign::Center).with_align_items(CrossAlign::End), layout::hint::Row{6}},
  };
  for (const Case& c : cases) {
    WidgetHarness h;
    h.mount(c.flex);
    EXPECT_EQ(h.element<FlexElement>("Flex").layout_hint(), c.hint) << layout::hint_text(c.hint);
  }
}

TEST(Flex, AStyledGapOutlastsAnUpdate) {
  WidgetHarness h(HarnessOptions{.sheet = "Flex { gap: 8; }"});
  const auto toolbar = [] { return Flex(Center(), Center()).with_wrap(true).with_gap(12); };
  h.mount(toolbar());
  h.frame();
  const layout::LayoutHint styled = layout::hint::Flex{8, 8, MainAlign::Start, CrossAlign::Start};
  EXPECT_EQ(h.element<FlexElement>("Flex").layout_hint(), styled);
  // The update brings the builder's gap of 12 in again; the hint must still show the sheet's 8
  // after it.
  h.update(toolbar());
  h.frame();
  EXPECT_EQ(h.element<FlexElement>("Flex").layout_hint(), styled);
}

TEST(AnimatedSize, AnimatesContentChangesAboveHalfAPixelOnItsAxes) {
  struct Case {
    SizeAxis axis;
    layout::Size to;
    // A change of 0.4 is dropped for good, so 100.4 ends at 100. An axis that is not animated
    // jumps at once: with Horizontal the height is 60 immediately while the width still starts
    // from 100.
    layout::Size at_once;  // right after the change
    layout::Size at_end;
  };
  const Case cases[] = {
      {SizeAxis::Both, {100.4f, 50}, {100, 50}, {100, 50}},
      {SizeAxis::Both, {101, 60}, {100, 50}, {101, 60}},
      {SizeAxis::Horizontal, {120, 60}, {100, 60}, {120, 60}},
      {SizeAxis::Vertical, {120, 60}, {120, 50}, {120, 60}},
  };
  for (const Case& c : cases) {
    WidgetHarness h;
    h.mount(AnimatedSize(DecoratedBox()).with_axis(c.axis).with_duration_ms(100));
    auto& e = h.element<AnimatedSizeElement>("AnimatedSize");
    // The first size is taken over without animating and is the start for the change that follows.
    e.set_content_size(100, 50);
    e.set_content_size(c.to.width, c.to.height);
    const int axis = static_cast<int>(c.axis);
    EXPECT_EQ(e.current(), c.at_once) << axis << " " << c.to.width;
    // An animation is expected just where the size after the change differs from the final one.
    EXPECT_EQ(e.is_animating(), c.at_once != c.at_end) << axis << " " << c.to.width;
    // Ticks of 40 do not divide the duration of 100, so the last one overshoots, and the size must
    // still land exactly on its target.
    while (e.tick(std::chrono::milliseconds(40))) {
    }
    EXPECT_EQ(e.current(), c.at_end) << axis << " " << c.to.width;
  }
}

TEST(AnimatedSize, GrowsInsideTheTreeFrameByFrame) {
  const signal::Signal<int> lines(1);
  WidgetHarness h;
  // Reading the signal inside the callback ties the text to it, so setting the signal turns one
  // line into three and changes the content's height.
  h.mount(Column(AnimatedSize(Reactive::of([lines] {
                   return widgets::basic::Text(lines.get() == 1 ? "a" : "a\nb\nc");
                 })).with_duration_ms(100)));
  h.frame();
  auto& e = h.element<AnimatedSizeElement>("AnimatedSize");
  const float start = e.bounds().height;
  lines.set(3);
  h.frame();
  // Half of the 100 ms duration. The frame after it is needed because bounds take up the animated
  // height in the layout, not in the tick.
  h.tree.tick_animations(std::chrono::milliseconds(50));
  h.frame();
  const float middle = e.bounds().height;
  // Heights are compared with each other rather than with fixed numbers, since they depend on how
  // the text is measured.
  EXPECT_GT(middle, start);
  while (h.tree.tick_animations(std::chrono::milliseconds(50))) {
  }
  h.frame();
  EXPECT_GT(e.bounds().height, middle);
}

}  // namespace
}  // namespace qelt2::widgets::containers
