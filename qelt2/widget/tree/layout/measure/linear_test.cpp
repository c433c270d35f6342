/*
 * Measures columns, rows and tab bars of fixed-size leaves and checks how the main axis is divided
 * among them. Children without flex_grow are measured first, and those with it then share what is
 * left of a finite main size, or keep their own size when it is unbounded. The tab bar runs
 * through the same row rule unless its tabs have equal widths and a finite width to share.
 * flex_grow has to be set on the node before the measure, which collects it at its start.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "qelt2/widget/tree/layout/testing/layout_element.h"

namespace qelt2::widget::tree::layout {
namespace {

using testing::INF;
using testing::LayoutTree;
using testing::loose;

// There is no size for the root's own element here, so the expected size has to come from the
// children, the hint and the constraints.
struct LinearCase {
  const char* name;
  LayoutHint hint;
  Constraints constraints;
  std::vector<Size> children;
  Size expected;
};

// The column with gaps is 2 + 10 + 5 + 20 + 3 = 40 tall. A negative gap is raised to 0, so two
// children of 10 stay 20 tall and do not overlap to 15. A row fills a finite width as soon as its
// main alignment is not Start. The offset counts once, before the first child: 20 + 30 + 10 + 30 =
// 90.
TEST(LinearMeasure, SizesFollowContentExpandAndAlignment) {
  const LinearCase cases[] = {
      {"column expand takes the full width", hint::Column{.expand = true}, loose(300, INF), {{50, 10}}, {300, 10}},
      {"column without expand hugs", hint::Column{.padding_left = 4, .padding_right = 6}, loose(300, INF),
       {{50, 10}}, {60, 10}},
      {"column sums heights and gaps", hint::Column{.gap = 5, .padding_top = 2, .padding_bottom = 3},
       loose(300, INF), {{10, 10}, {20, 20}}, {20, 40}},
      {"column with a negative gap counts it as 0", hint::Column{.gap = -5}, loose(300, INF), {{10, 10}, {10, 10}},
       {10, 20}},
      {"row centred takes the full width", hint::Row{.main_align = MainAlign::Center}, loose(300, 100), {{30, 10}},
       {300, 10}},
      {"row at start hugs", hint::Row{}, loose(300, 100), {{30, 10}}, {30, 10}},
      {"row offset counts in its width", hint::Row{.gap = 10, .offset_x = 20}, loose(INF, INF), {{30, 5}, {30, 5}},
       {90, 5}},
  };
  for (const LinearCase& c : cases) {
    LayoutTree t;
    const NodeId root = t.add(c.hint);
    for (const Size child : c.children) t.leaf(root, child);
    EXPECT_EQ(t.measure(root, c.constraints), c.expected) << c.name;
  }
}

// The free height is 300 - 100 - 20 = 180. The last leaf counts too, although it comes after the
// expanding one, because the fixed children are all measured before the space is shared.
TEST(LinearMeasure, ExpandingChildTakesTheFreeHeight) {
  LayoutTree t;
  const NodeId column = t.add(hint::Column{.gap = 10});
  t.leaf(column, {10, 50});
  const NodeId grow = t.leaf(column, {10, 5});
  t.leaf(column, {10, 50});
  t.tree.node(grow)->flex_grow = 1;
  t.measure(column, loose(100, 300));
  EXPECT_EQ(t.size(grow).height, 180);
  EXPECT_EQ(t.el(grow).measured_with.back().min_height, 180);
}

// There is no free space to divide in an infinite height, so the weight of 2 has no effect and the
// child adds its own 30: 5 + 50 + 10 + 30 + 5 = 100.
TEST(LinearMeasure, ExpandingChildUnderUnboundedHeightIsMeasuredUnbounded) {
  LayoutTree t;
  const NodeId column = t.add(hint::Column{.gap = 10, .padding_top = 5, .padding_bottom = 5});
  t.leaf(column, {10, 50});
  const NodeId grow = t.leaf(column, {10, 30});
  t.tree.node(grow)->flex_grow = 2;
  EXPECT_EQ(t.measure(column, loose(100, INF)), (Size{10, 100}));
  EXPECT_EQ(t.el(grow).measured_with.front().max_height, INF);
}

// Of 220, the fixed leaf takes 40 and the two gaps 20. The remaining 160 is split 1 to 3 into 40
// and 120, and stretching raises both expanding children to the height of 50.
TEST(LinearMeasure, ExpandingRowChildrenShareTheFreeWidth) {
  LayoutTree t;
  const NodeId row = t.add(hint::Row{.gap = 10, .cross_align = CrossAlign::Stretch});
  t.leaf(row, {40, 10});
  const NodeId a = t.leaf(row, {1, 1});
  const NodeId b = t.leaf(row, {1, 1});
  t.tree.node(a)->flex_grow = 1;
  t.tree.node(b)->flex_grow = 3;
  EXPECT_EQ(t.measure(row, loose(220, 50)), (Size{220, 50}));
  EXPECT_EQ(t.size(a), (Size{40, 50}));
  EXPECT_EQ(t.size(b), (Size{120, 50}));
}

// A bounded child (a box, or in a column a loose one) is measured up to the whole inner size,
// whatever its siblings before it take.
TEST(LinearMeasure, ABoundedChildMayTakeTheWholeInnerSizeWhateverItsSiblingsTake) {
  // The 290 is 300 less the padding of 5 on both sides; the sibling's 120 and the gaps are not
  // taken off. In a row a Loose child is not among the bounded ones, so its main maximum stays
  // infinite.
  for (const bool column : {true, false}) {
    LayoutTree t;
    const NodeId line = column ? t.add(hint::Column{.gap = 10, .padding_top = 5, .padding_bottom = 5})
                               : t.add(hint::Row{.gap = 10, .padding_left = 5, .padding_right = 5});
    t.leaf(line, {120, 120});
    const NodeId box = t.add(hint::Container{}, {}, line);
    const NodeId loose_box = t.add(hint::Loose{}, {}, line);
    t.measure(line, loose(300, 300));
    EXPECT_EQ(column ? t.el(box).measured_with.front().max_height : t.el(box).measured_with.front().max_width, 290)
        << column;
    const Constraints& loose_asked = t.el(loose_box).measured_with.front();
    EXPECT_EQ(column ? loose_asked.max_height : loose_asked.max_width, column ? 290 : INF) << column;
  }
}

// Without a bounded height a stretching row measures its expanding children with no least
// height: each keeps its own.
TEST(LinearMeasure, AStretchingRowOfUnboundedHeightLeavesItsExpandingChildrenTheirOwnHeights) {
  // The width is still finite, so the two share 210 - 10 as 100 each. Only the cross minimum falls
  // back to 0, and the row takes the height of its taller child.
  LayoutTree t;
  const NodeId row = t.add(hint::Row{.gap = 10, .cross_align = CrossAlign::Stretch});
  const NodeId low = t.leaf(row, {1, 20});
  const NodeId tall = t.leaf(row, {1, 40});
  t.tree.node(low)->flex_grow = 1;
  t.tree.node(tall)->flex_grow = 1;
  EXPECT_EQ(t.measure(row, loose(210, INF)), (Size{210, 40}));
  EXPECT_EQ(t.size(low), (Size{100, 20}));
  EXPECT_EQ(t.size(tall), (Size{100, 40}));
  // Goes through the whole record, so a later pass that stretched the child to the row's 40 would
  // be caught as well.
  for (const Constraints& asked : t.el(low).measured_with) EXPECT_EQ(asked.min_height, 0);
}

// Three gaps of 8 leave 376 of 400, or 94 for each of the four tabs. The heights run from 20 to 23
// and the bar takes the tallest.
TEST(TabBarMeasure, EqualWidthTabsShareTheBar) {
  LayoutTree t;
  const NodeId bar = t.add(hint::TabBar{.equal_width = true, .gap = 8});
  std::vector<NodeId> tabs;
  for (int i = 0; i < 4; ++i) tabs.push_back(t.leaf(bar, {10, 20 + static_cast<float>(i)}));
  EXPECT_EQ(t.measure(bar, loose(400, 100)), (Size{400, 23}));
  for (const NodeId tab : tabs) EXPECT_EQ(t.size(tab).width, 94);
}

// The tabs are first measured as a plain row, then narrowed from those widths. At 400 there is
// room for 384, so 96 of 480 must go, a share of 0.2: 100 becomes 80. At 500 the bar hugs its 496
// and nothing is taken off.
TEST(TabBarMeasure, TabsTooWideForTheBarShareItAndTabsThatFitKeepTheirWidths) {
  struct Case {
    float bar;
    std::vector<float> tabs;
  };
  // 480 px of tabs and two gaps of 8: at 400 each tab gives up a fifth of its width.
  const Case cases[] = {{400, {80, 120, 184}}, {500, {100, 150, 230}}};
  for (const Case& c : cases) {
    LayoutTree t;
    const NodeId bar = t.add(hint::TabBar{.gap = 8});
    std::vector<NodeId> tabs;
    for (const float width : {100.0f, 150.0f, 230.0f}) tabs.push_back(t.leaf(bar, {width, 40}));
    EXPECT_EQ(t.measure(bar, loose(c.bar, 100)).width, std::fmin(c.bar, 496));
    for (std::size_t i = 0; i < tabs.size(); ++i) EXPECT_FLOAT_EQ(t.size(tabs[i]).width, c.tabs[i]) << c.bar << " " << i;
  }
}

// An infinite width cannot be divided into equal tabs, so they keep their own widths: 10 + 8 + 30
// = 48.
TEST(TabBarMeasure, UnboundedEqualWidthFallsBackToARow) {
  LayoutTree t;
  const NodeId bar = t.add(hint::TabBar{.equal_width = true, .gap = 8});
  t.leaf(bar, {10, 20});
  t.leaf(bar, {30, 20});
  EXPECT_EQ(t.measure(bar, loose(INF, 100)), (Size{48, 20}));
}

}  // namespace
}  // namespace qelt2::widget::tree::layout
