/*
 * Checks where the position pass puts children, using LayoutTree to build small trees, measure
 * them and then place them. One table covers the kinds whose result is a plain list of points;
 * separate tests cover window-pinned and tooltip content, flex line breaking, and the row and grid
 * data handed to elements. Each test builds its own tree, and measuring comes before positioning,
 * because placement relies on the cached sizes.
 */
#include <gtest/gtest.h>

#include "qelt2/widget/tree/layout/testing/layout_element.h"

namespace qelt2::widget::tree::layout {
namespace {

using testing::INF;
using testing::LayoutTree;
using testing::loose;

// Input for one leaf: its fixed size and the margins its element reports, with left first and top
// second.
struct Child {
  Size size;
  Margins margin{};
};

// One table row. Expected needs a point for every child, in the same order, since the loop indexes
// it by child. The own size is what the root's element returns from measure; the center and pages
// cases set it.
struct PlacementCase {
  const char* name;
  LayoutHint hint;
  Constraints constraints;
  std::vector<Child> children;
  std::vector<Point> expected;  // relative to the node's origin (10, 20)
  Size own{};
};

TEST(Placement, ChildrenOfEachKind) {
  // Some results worked out. Space-evenly: 100 - 40 leaves 60, in three parts of 20, giving 20 and
  // 60. Space-around: 80 is free, 40 per child with half in front, giving 20 and 70. Row offset
  // with End: 100 - 10 - 30 leaves 60, so the child lands at 30 + 60 = 90. Grid: (300 - 2 * 15) /
  // 3 = 90 per column, a step of 105, and the second row starts at 20 + 4 = 24. Flex: 60 + 10 + 30
  // fills 100 exactly, so only the third child wraps.
  const PlacementCase cases[] = {
      {"center", hint::Center{}, tight({100, 100}), {{{20, 40}}}, {{40, 30}}, {100, 100}},
      {"column space-between keeps one child at the top", hint::Column{.main_align = MainAlign::SpaceBetween},
       tight({100, 300}), {{{10, 100}}}, {{0, 0}}},
      {"column space-between spreads children",
       hint::Column{.main_align = MainAlign::SpaceBetween}, tight({100, 300}), {{{10, 100}}, {{10, 100}}},
       {{0, 0}, {0, 200}}},
      {"column end with padding", hint::Column{.main_align = MainAlign::End, .padding_top = 10, .padding_bottom = 10},
       tight({100, 100}), {{{10, 20}}}, {{0, 70}}},
      {"column centre ignores the left margin", hint::Column{.cross_align = CrossAlign::Center}, tight({100, 100}),
       {{{20, 20}, {10, 0, 0, 0}}}, {{40, 0}}},
      {"column space-evenly", hint::Column{.main_align = MainAlign::SpaceEvenly}, tight({100, 100}),
       {{{10, 20}}, {{10, 20}}}, {{0, 20}, {0, 60}}},
      {"row space-between centres one child", hint::Row{.main_align = MainAlign::SpaceBetween}, tight({300, 50}),
       {{{100, 10}}}, {{100, 0}}},
      {"row centre adds the top margin", hint::Row{.cross_align = CrossAlign::Center}, tight({300, 100}),
       {{{20, 20}, {0, 10, 0, 0}}}, {{0, 50}}},
      {"row offset", hint::Row{.gap = 5, .offset_x = 30}, tight({300, 50}), {{{10, 10}}, {{10, 10}}},
       {{30, 0}, {45, 0}}},
      {"row offset counts against free space", hint::Row{.offset_x = 30, .main_align = MainAlign::End},
       tight({100, 50}), {{{10, 10}}}, {{90, 0}}},
      {"row space-around", hint::Row{.main_align = MainAlign::SpaceAround}, tight({100, 50}),
       {{{10, 10}}, {{10, 10}}}, {{20, 0}, {70, 0}}},
      {"padding", hint::Padding{.left = 3, .top = 4}, loose(100, 100), {{{10, 10}}}, {{3, 4}}},
      {"pages side by side", hint::HorizontalPages{}, tight({100, 50}), {{{50, 10}}, {{50, 10}}},
       {{25, 20}, {125, 20}}, {100, 50}},
      {"grid rows", hint::Grid{.columns = 3, .row_gap = 4, .col_gap = 15}, loose(300, INF),
       {{{1, 10}}, {{1, 20}}, {{1, 5}}, {{1, 7}}, {{1, 7}}}, {{0, 0}, {105, 0}, {210, 0}, {0, 24}, {105, 24}}},
      {"masonry deals children in turn", hint::Grid{.columns = 2, .row_gap = 5, .masonry = true}, loose(200, INF),
       {{{1, 30}}, {{1, 10}}, {{1, 20}}}, {{0, 0}, {100, 0}, {0, 35}}},
      {"flex wraps", hint::Flex{.col_gap = 10}, loose(100, INF), {{{60, 10}}, {{30, 20}}, {{20, 10}}},
       {{0, 0}, {70, 0}, {0, 20}}},
      {"flex too-wide child has a line of its own", hint::Flex{.justify = MainAlign::Center}, loose(100, INF),
       {{{150, 10}}, {{20, 10}}}, {{0, 0}, {40, 10}}},
      {"flex centre items", hint::Flex{.align_items = CrossAlign::Center}, loose(100, INF),
       {{{10, 10}}, {{10, 30}}}, {{0, 10}, {10, 0}}},
      {"tab bar as a row", hint::TabBar{.gap = 4}, loose(300, 50), {{{10, 10}}, {{10, 10}}}, {{0, 0}, {14, 0}}},
  };
  for (const PlacementCase& c : cases) {
    // A fresh tree for each case keeps cached sizes and placement marks from carrying over.
    LayoutTree t;
    const NodeId root = t.add(c.hint, c.own);
    std::vector<NodeId> kids;
    for (const Child& child : c.children) {
      kids.push_back(t.leaf(root, child.size));
      // Set before measuring, so that both passes see the same margins.
      t.el(kids.back()).margins = child.margin;
    }
    t.measure_and_place(root, c.constraints, 10, 20);
    for (std::size_t i = 0; i < kids.size(); ++i) {
      // Points are compared exactly, so a new case needs values that floats can represent.
      EXPECT_EQ(t.at(kids[i]), (Point{10 + c.expected[i].x, 20 + c.expected[i].y})) << c.name << " child " << i;
    }
  }
}

// Five items of 40 by 10 in a width of 100 must stay apart although both gaps are -10, and must
// end within the measured height, so measuring and placing have to treat the gap alike.
TEST(Placement, FlexWithANegativeGapNeverOverlapsItems) {
  LayoutTree t;
  const NodeId flex = t.add(hint::Flex{.col_gap = -10, .row_gap = -10});
  std::vector<NodeId> items;
  for (int i = 0; i < 5; ++i) items.push_back(t.leaf(flex, {40, 10}));
  const Size size = t.measure(flex, loose(100, INF));
  t.tree.position(flex, 0, 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Rect a = t.el(items[i]).bounds();
    EXPECT_LE(a.y + a.height, size.height) << i;
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      const Rect b = t.el(items[j]).bounds();
      // Two items are apart when they are separated on at least one axis; touching edges are
      // allowed.
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
}

// The minimum width of 1000 decides the breaks: 400 + 400 fits, a third 400 would reach 1200 and
// wraps, which gives two lines of 10. Placement must break at the same width, so the third child
// sits at y = 10.
TEST(Placement, FlexUnderAWideMinimumBreaksWhereItMeasured) {
  LayoutTree t;
  const NodeId flex = t.add(hint::Flex{});
  for (int i = 0; i < 3; ++i) t.leaf(flex, {400, 10});
  const Size size = t.measure(flex, {0, 0, 1000, INF, 0, INF});
  EXPECT_EQ(size, (Size{1000, 20}));
  t.tree.position(flex, 0, 0);
  EXPECT_EQ(t.at(t.tree.node(flex)->children[2]), (Point{0, 10}));
}

TEST(Placement, PortalIsPinnedToTheWindow) {
  LayoutTree t;
  t.tree.layout_state().viewport_size = {1280, 720};
  const NodeId portal = t.add(hint::Portal{.anchor = 1, .margin_a = 16, .margin_b = 24});
  const NodeId child = t.leaf(portal, {200, 50});
  t.el(child).request = SizeRequest{200, 50};
  t.measure_and_place(portal, loose(100, 100), 300, 300);
  // The node's own position of (300, 300) plays no part: x = 1280 - 200 - 24 = 1056 and y = 720 -
  // 50 - 16 = 654.
  EXPECT_EQ(t.at(child), (Point{1056, 654}));
}

TEST(Placement, TooltipOnTheLeftOfItsTarget) {
  LayoutTree t;
  const NodeId tooltip = t.add(
      hint::Tooltip{.position = 2, .gap = 6, .padding_l = 8, .padding_t = 8, .padding_r = 8, .padding_b = 8});
  t.leaf(tooltip, {40, 40});
  const NodeId content = t.leaf(tooltip, {100, 20});
  t.el(content).request = SizeRequest{100, 20};
  t.measure_and_place(tooltip, loose(500, 500), 300, 100);
  // Left of the target by content width, gap and right padding: 100 + 6 + 8 = 114. Vertically the
  // content is centred on the 40 high target: 100 + (40 - 20) / 2 = 110.
  EXPECT_EQ(t.at(content), (Point{300 - 114, 110}));
}

TEST(Placement, SplitWithOneChildPlacesNothing) {
  LayoutTree t;
  const NodeId split = t.add(hint::Split{.horizontal = true});
  const NodeId only = t.leaf(split, {10, 10});
  // A marker position that any placement would overwrite.
  t.el(only).set_position(-1, -1);
  t.measure_and_place(split, loose(100, 100), 5, 5);
  EXPECT_EQ(t.at(only), (Point{-1, -1}));
}

TEST(Placement, ScrollHandsItsRowsToTheElement) {
  LayoutTree t;
  const NodeId scroll = t.add(hint::Scroll{.top = 5, .unbounded_height = true});
  const NodeId column = t.add(hint::Column{.gap = 2}, {}, scroll);
  t.leaf(column, {10, 10});
  t.leaf(column, {10, 20});
  t.measure_and_place(scroll, loose(100, 100));
  // The rows are the column's children, not the column itself: the first starts at the top inset
  // of 5, the second at 5 + 10 + 2 = 17. The content height is 10 + 2 + 20 = 32.
  EXPECT_EQ(t.el(scroll).rows, (std::vector<RowSpan>{{5, 10}, {17, 20}}));
  EXPECT_EQ(t.el(scroll).content, (Size{10, 32}));
}

TEST(Placement, GridHandsItsLayoutToTheGridElement) {
  LayoutTree t;
  const NodeId grid = t.add(hint::Grid{.columns = 2, .row_gap = 5, .masonry = true});
  t.el(grid).grid_target = true;
  for (const float h : {30.0f, 10.0f, 20.0f}) t.leaf(grid, {1, h});
  t.measure_and_place(grid, loose(200, INF));
  // Stops the test here if no layout arrived, before the optional is dereferenced.
  ASSERT_TRUE(t.el(grid).grid);
  const GridLayout& g = *t.el(grid).grid;
  // Entries hold child index, top and bottom. Child 2 returns to column 0 below child 0, at 30 + 5
  // = 35, and ends at 55.
  EXPECT_EQ(g.column_items[0], (std::vector<MasonryItem>{{0, 0, 30}, {2, 35, 55}}));
  EXPECT_TRUE(g.row_tops.empty());
  EXPECT_EQ(g.column_width, 100);

  LayoutTree s;
  const NodeId standard = s.add(hint::Grid{.columns = 3, .row_gap = 4});
  s.el(standard).grid_target = true;
  for (int i = 0; i < 5; ++i) s.leaf(standard, {1, 10});
  s.measure_and_place(standard, loose(300, INF));
  // Five children in three columns make two rows, yet there are three entries: the last, 14 + 10 +
  // 4 = 28, is where a further row would start.
  EXPECT_EQ(s.el(standard).grid->row_tops, (std::vector<float>{0, 14, 28}));
}

}  // namespace
}  // namespace qelt2::widget::tree::layout
