/*
 * Builds small trees of test elements, lays them out and compares the sizes, positions and child
 * constraints that come out with numbers worked out by hand. Leaves have a fixed size of their
 * own, so a different result shows what the parent imposed. The constraints a child was asked with
 * are read back from its element's measured_with, where an empty list means it was not measured.
 * Where a test measures the same node again with equal constraints, it clears the measure cache
 * first, or the remembered size could answer instead.
 */
#include <gtest/gtest.h>

#include "qelt2/widget/tree/layout/testing/layout_element.h"

namespace qelt2::widget::tree::layout {
namespace {

using testing::INF;
using testing::LayoutTree;
using testing::loose;

// One row of the table: the root has the given hint and its own element size, its children are
// leaves of the listed sizes.
struct KindCase {
  const char* name;
  LayoutHint hint;
  Size own;
  Constraints constraints;
  std::vector<Size> children;
  Size expected;
};

// The grid 300 wide has columns of (300 - 2 * 15) / 3 = 90 and rows of 20 and 7, so 20 + 5 + 7 =
// 32. The masonry grid puts its third child under the shorter column: 10 + 5 + 30 = 45, where
// plain rows would give 55. The unbounded grid is two columns of 50 and a gap of 10, so the 70
// wide child of the second row does not widen it. In the wrapping flex 500 + 10 + 300 passes 800,
// so the lines are 10 and 20 tall with 4 between.
TEST(KindMeasure, SizeOfEachKind) {
  const KindCase cases[] = {
      {"center takes the larger of element and child", hint::Center{}, {50, 0}, loose(200, 200), {{30, 60}},
       {50, 60}},
      {"stack takes the largest child", hint::Stack{}, {}, loose(200, 200), {{30, 60}, {80, 10}}, {80, 60}},
      {"stack is limited to the maximum", hint::Stack{}, {}, loose(50, 50), {{30, 60}}, {30, 50}},
      {"loose ignores the minimum", hint::Loose{}, {}, {200, 200, 100, 200, 100, 200}, {{30, 60}}, {30, 60}},
      {"padding adds its sides", hint::Padding{.left = 1, .top = 2, .right = 3, .bottom = 4}, {}, loose(200, 200),
       {{10, 10}}, {14, 16}},
      {"bounded scroll fills its maxima", hint::Scroll{}, {}, loose(400, 300), {{1000, 1000}}, {400, 300}},
      {"unbounded scroll follows its content", hint::Scroll{.top = 5, .bottom = 5, .unbounded_height = true}, {},
       {0, 0, 0, 400, 20, INF}, {{10, 2}}, {400, 20}},
      {"unbounded scroll content plus padding", hint::Scroll{.top = 5, .bottom = 5}, {}, loose(400, INF),
       {{10, 50}}, {400, 60}},
      {"grid 300 wide", hint::Grid{.columns = 3, .row_gap = 5, .col_gap = 15}, {}, loose(300, INF),
       {{1, 10}, {1, 20}, {1, 5}, {1, 7}}, {300, 32}},
      {"masonry grid height", hint::Grid{.columns = 2, .row_gap = 5, .masonry = true}, {}, loose(200, INF),
       {{1, 10}, {1, 20}, {1, 30}}, {200, 45}},
      {"grid probes its column width when unbounded", hint::Grid{.columns = 2, .col_gap = 10}, {}, loose(INF, INF),
       {{30, 10}, {50, 10}, {70, 10}}, {110, 20}},
      {"flex wraps at 800 when unbounded", hint::Flex{.col_gap = 10, .row_gap = 4}, {}, loose(INF, INF),
       {{500, 10}, {300, 20}, {100, 5}}, {500, 34}},
      {"flex equal fit stays on the line", hint::Flex{.col_gap = 10}, {}, loose(100, INF),
       {{60, 10}, {30, 10}, {20, 10}}, {100, 20}},
      {"split under unbounded constraints", hint::Split{.ratio = 0.25f}, {}, loose(INF, INF), {{1, 1}}, {400, 300}},
      {"pages take the element width and the tallest page", hint::HorizontalPages{}, {120, 10}, loose(500, 500),
       {{50, 40}, {60, 80}}, {120, 80}},
      {"animated size answers with the element's size", hint::AnimatedSize{}, {33, 44}, loose(500, 500),
       {{50, 40}}, {33, 44}},
      {"portal takes no space", hint::Portal{}, {}, loose(500, 500), {{50, 40}}, {0, 0}},
      {"floating window takes no space", hint::FloatingWindow{}, {}, loose(500, 500), {{50, 40}}, {0, 0}},
      {"tooltip is as large as its target", hint::Tooltip{}, {}, loose(500, 500), {{50, 40}, {300, 300}}, {50, 40}},
      {"container hugs its stacked children", hint::Container{.left = 2, .top = 3, .right = 4, .bottom = 5}, {},
       loose(500, 500), {{40, 10}, {60, 20}}, {66, 38}},
  };
  for (const KindCase& c : cases) {
    // A new tree for each case keeps cached sizes of one case out of the next.
    LayoutTree t;
    const NodeId root = t.add(c.hint, c.own);
    for (const Size child : c.children) t.leaf(root, child);
    EXPECT_EQ(t.measure(root, c.constraints), c.expected) << c.name;
  }
}

// Two gaps of 15 leave 270 for three columns. The leaf would be 1 wide by itself, so 90 can only
// come from the grid.
TEST(KindMeasure, GridCellsGetTheColumnWidth) {
  LayoutTree t;
  const NodeId grid = t.add(hint::Grid{.columns = 3, .col_gap = 15});
  const NodeId cell = t.leaf(grid, {1, 1});
  t.measure(grid, loose(300, INF));
  EXPECT_EQ(t.size(cell).width, 90);
}

// Four columns of at least 200: 300 holds one, 700 three, 1000 all four; each row is the
// tallest cell of its columns.
TEST(KindMeasure, AGridWithALeastColumnWidthWrapsToFewerColumns) {
  // With gaps of 20, two columns of 200 need 420, three 640 and four 860. At 700 the three that
  // fit share 700 - 40, which is 220 each; at 1000 the four share 1000 - 60, which is 235 each.
  const struct {
    float width;
    float cell_width;
    float height;
  } cases[] = {{300, 300, 10 + 4 + 20 + 4 + 5 + 4 + 7}, {700, 220, 20 + 4 + 7}, {1000, 235, 20}};
  for (const auto& c : cases) {
    LayoutTree t;
    const NodeId grid = t.add(hint::Grid{.columns = 4, .row_gap = 4, .col_gap = 20});
    // The grid's result on the element, read at the end of the loop, is filled in only for an
    // element with this flag.
    t.el(grid).grid_target = true;
    t.el(grid).least_grid_column = 200;
    const NodeId first = t.leaf(grid, {1, 10});
    for (const float h : {20.0f, 5.0f, 7.0f}) t.leaf(grid, {1, h});
    t.measure_and_place(grid, loose(c.width, INF));
    EXPECT_EQ(t.size(first).width, c.cell_width) << c.width;
    EXPECT_EQ(t.size(grid).height, c.height) << c.width;
    EXPECT_EQ(t.el(grid).grid->column_width, c.cell_width) << c.width;
  }
}

// The two gaps alone take 400 of the 300, so the plain division would give (300 - 400) / 3, below
// zero; the width is held at 0.
TEST(KindMeasure, GridColumnsNeverGoNegative) {
  LayoutTree t;
  const NodeId grid = t.add(hint::Grid{.columns = 3, .col_gap = 200});
  const NodeId cell = t.leaf(grid, {1, 1});
  t.measure_and_place(grid, loose(300, INF));
  EXPECT_EQ(t.size(cell).width, 0);
  EXPECT_EQ(t.el(grid).grid, std::nullopt);
  t.el(grid).grid_target = true;
  // The constraints of the second pass equal those of the first, so without this the cached size
  // could stand in for a new measure.
  t.tree.layout_state().measure_cache.clear();
  t.measure_and_place(grid, loose(300, INF));
  // An assert, since the next line dereferences the optional.
  ASSERT_TRUE(t.el(grid).grid);
  EXPECT_EQ(t.el(grid).grid->column_width, 0);
}

// The count is the largest 64-bit value, so work or memory in proportion to the columns would
// never finish. Both leaves fit in the first row, hence the height of the taller one, 20, and not
// 10 + 5 + 20.
TEST(KindMeasure, HugeColumnCountStaysCheap) {
  for (const bool masonry : {false, true}) {
    LayoutTree t;
    const NodeId grid = t.add(hint::Grid{.columns = ~std::uint64_t{0}, .row_gap = 5, .masonry = masonry});
    t.leaf(grid, {1, 10});
    t.leaf(grid, {1, 20});
    t.measure_and_place(grid, loose(INF, INF));
    EXPECT_EQ(t.size(grid).height, 20) << masonry;
  }
}

// The divider comes off first: 420 - 20 = 400, of which a quarter is 100 and the rest 300. A split
// has two panes, so the third child is not measured.
TEST(KindMeasure, SplitPanesShareTheSpaceAfterTheDivider) {
  LayoutTree t;
  const NodeId split = t.add(hint::Split{.horizontal = true, .ratio = 0.25f, .divider = 20});
  const NodeId a = t.leaf(split, {1, 1});
  const NodeId b = t.leaf(split, {1, 1});
  const NodeId c = t.leaf(split, {1, 1});
  t.measure(split, loose(420, 100));
  EXPECT_EQ(t.size(a), (Size{100, 100}));
  EXPECT_EQ(t.size(b), (Size{300, 100}));
  EXPECT_TRUE(t.el(c).measured_with.empty());
}

// Taken as it stands, a ratio of 1.5 would make the first pane 600 of 400 wide and leave the
// second a negative width; -1 does the reverse. The checks are bounds, not exact widths.
TEST(KindMeasure, SplitRatioOutsideZeroToOneIsHeld) {
  for (const float ratio : {1.5f, -1.0f}) {
    LayoutTree t;
    const NodeId split = t.add(hint::Split{.horizontal = true, .ratio = ratio});
    const NodeId a = t.leaf(split, {1, 1});
    const NodeId b = t.leaf(split, {1, 1});
    t.measure_and_place(split, loose(400, 100));
    EXPECT_GE(t.size(a).width, 0) << ratio;
    EXPECT_GE(t.size(b).width, 0) << ratio;
    EXPECT_LE(t.at(b).x, 400) << ratio;
  }
}

// The column is measured within 100 by 100, yet the portal's child is offered the whole viewport.
// The window's child gets the requested width of 300 and, with no height requested, an unbounded
// one.
TEST(KindMeasure, PortalAndFloatingWindowMeasureChildrenAgainstTheViewport) {
  LayoutTree t;
  t.tree.layout_state().viewport_size = {1000, 800};
  const NodeId root = t.add(hint::Column{});
  const NodeId portal = t.add(hint::Portal{}, {}, root);
  const NodeId in_portal = t.leaf(portal, {10, 10});
  const NodeId window = t.add(hint::FloatingWindow{}, {}, root);
  t.el(window).request = SizeRequest{300, {}};
  const NodeId in_window = t.leaf(window, {10, 10});
  t.measure(root, loose(100, 100));
  EXPECT_EQ(t.el(in_portal).measured_with.back().max_width, 1000);
  EXPECT_EQ(t.el(in_portal).measured_with.back().max_height, 800);
  EXPECT_EQ(t.el(in_window).measured_with.back().max_width, 300);
  EXPECT_EQ(t.el(in_window).measured_with.back().max_height, INF);
  // The portal itself takes no space, so the size of what it holds is kept apart, in the element's
  // content.
  EXPECT_EQ(t.el(portal).content, (Size{10, 10}));
}

// Only the element's hint changes after the node was added, so a placement from the values given
// at creation would put the child at 1, 2.
TEST(KindMeasure, FloatingWindowTakesItsNewPointFromTheElement) {
  LayoutTree t;
  const NodeId window = t.add(hint::FloatingWindow{.x = 1, .y = 2});
  const NodeId child = t.leaf(window, {10, 10});
  t.el(window).hint = hint::FloatingWindow{.x = 50, .y = 60};
  t.measure_and_place(window, loose(500, 500));
  EXPECT_EQ(t.at(child), (Point{50, 60}));
}

// With one visible child the second, the content, is left alone. With two it is measured at no
// more than 400 wide, although the tooltip was offered 500.
TEST(KindMeasure, ClosedTooltipMeasuresOnlyItsTarget) {
  LayoutTree t;
  const NodeId tooltip = t.add(hint::Tooltip{});
  t.leaf(tooltip, {20, 20});
  const NodeId content = t.leaf(tooltip, {10, 10});
  t.el(tooltip).max_visible = 1;
  t.measure(tooltip, loose(500, 500));
  EXPECT_TRUE(t.el(content).measured_with.empty());
  t.el(tooltip).max_visible = 2;
  t.tree.layout_state().measure_cache.clear();
  t.measure(tooltip, loose(500, 500));
  EXPECT_EQ(t.el(content).measured_with.back().max_width, 400);
  EXPECT_EQ(t.el(tooltip).content, (Size{10, 10}));
}

// The limit holds the box at 50, and its sides of 5 leave 40 for the child that wants 80. The last
// recorded constraints are checked because a probe comes before the final measure.
TEST(KindMeasure, ContainerWithWidthLimitsProbesThenMeasuresAtItsWidth) {
  LayoutTree t;
  const NodeId box = t.add(hint::Container{.left = 5, .right = 5});
  t.el(box).limits = SizeLimits{{}, 50, {}, {}};
  const NodeId child = t.leaf(box, {80, 10});
  EXPECT_EQ(t.measure(box, loose(500, 500)), (Size{50, 10}));
  EXPECT_EQ(t.el(child).measured_with.back().max_width, 40);
  EXPECT_EQ(t.el(box).content, (Size{40, 10}));
}

// The request fixes the outer size, so the padding is taken off inwards: the child of 10 by 10 is
// stretched to 90 by 50.
TEST(KindMeasure, ContainerWithARequestedSizeKeepsIt) {
  LayoutTree t;
  const NodeId box = t.add(hint::Container{.left = 5, .top = 5, .right = 5, .bottom = 5}, {100, 60});
  t.el(box).request = SizeRequest{100, 60};
  const NodeId child = t.leaf(box, {10, 10});
  EXPECT_EQ(t.measure(box, loose(500, 500)), (Size{100, 60}));
  EXPECT_EQ(t.size(child), (Size{90, 50}));
}

// A hundred rows of 10 make 1000 of content in a viewport of 100, so the last row starts at 990,
// far outside it.
TEST(KindMeasure, UnboundedScrollPushesItsViewportOnlyUnderAFiniteHeight) {
  LayoutTree t;
  const NodeId scroll = t.add(hint::Scroll{.unbounded_height = true});
  const NodeId column = t.add(hint::Column{}, {}, scroll);
  std::vector<NodeId> rows;
  for (int i = 0; i < 100; ++i) rows.push_back(t.leaf(column, {10, 10}));
  t.layout(scroll, 100, 100);
  // Rows far below the viewport reuse their cached size once measured.
  t.el(rows[99]).own = {10, 99};
  // Only the first row is marked, which brings the column to be measured again. The last row's new
  // height of 99 goes unannounced, so it would show only if that row were measured a second time.
  t.el(rows[0]).mark_dirty(DIRTY_LAYOUT);
  t.layout(scroll, 100, 100);
  EXPECT_EQ(t.size(rows[99]).height, 10);
  EXPECT_EQ(t.el(rows[99]).measured_with.size(), 1u);
  // Under an unbounded height nothing is skipped.
  t.tree.layout_state().measure_cache.clear();
  // With the cache empty and no finite height, the last row is measured anew and its height of 99
  // appears.
  t.measure(scroll, loose(100, INF));
  EXPECT_EQ(t.size(rows[99]).height, 99);
}

}  // namespace
}  // namespace qelt2::widget::tree::layout
