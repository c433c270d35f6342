/*
 * Checks how a grid turns points into cell indices and paint clips into lists of cells, against
 * numbers worked out for a 400 px wide viewport. The fixture mounts the grid and runs one frame
 * first, because both queries rest on the layout that frame produces; one test leaves the frame
 * out to show the answers without a layout. Blocks of known height make the row positions
 * predictable, so a point can be put exactly inside a cell, in a gap or past the end.
 */
#include "qelt2/widgets/scroll/grid.h"

#include <gtest/gtest.h>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::scroll {
namespace {

using testing::Block;
using widget::ChildHit;
using widget::child_hit::Child;
using widget::child_hit::None;
using widget::child_hit::ThisNode;
using widgets::testing::HarnessOptions;
using widgets::testing::WidgetHarness;

// The blocks ask for 1000 px, more than the 400 px viewport, so the column width decides how wide
// a cell is.
Grid cells(Grid grid, int n, float height = 50) {
  for (int i = 0; i < n; ++i) grid.add(share_widget(Block(1000, height)));
  return grid;
}

std::string text_of(const ChildHit& hit) {
  if (std::holds_alternative<None>(hit)) return "none";
  if (std::holds_alternative<ThisNode>(hit)) return "grid";
  return std::to_string(std::get<Child>(hit).index);
}

// Ten cells in three columns of (400 - 16) / 3 = 128 px, rows 50 high with 8 px gaps.
struct Fixture {
  // Inside the column the grid is as high as its rows, not as the 300 px viewport, so that points
  // below it can be tested.
  explicit Fixture(Grid grid, std::string_view sheet = {}) : h(HarnessOptions{.sheet = sheet, .viewport = {400, 300}}) {
    h.mount(containers::Column().child(std::move(grid)));
    h.frame();
  }
  GridElement& grid() { return h.element<GridElement>(GridElement::TYPE_NAME); }
  WidgetHarness h;
};

TEST(Grid, FindsTheCellUnderThePointAndNothingInGapsOrBelowTheRows) {
  Fixture f(cells(Grid(3).with_gap(8), 10));
  // Ten cells in three columns need four rows: 4 * 50 + 3 * 8 = 224.
  ASSERT_EQ(f.grid().bounds(), (Rect{0, 0, 400, 224}));
  const struct {
    float x, y;
    const char* hit;
  } table[] = {
      {10, 10, "0"},   {140, 10, "1"},  {300, 60, "5"},  {10, 180, "9"},  {130, 10, "grid"},  // column gap
      {10, 53, "grid"}, {10, 230, "grid"}, {200, 180, "10"},  // row gap, outside, past the last cell
      {-1, 10, "grid"}, {400, 10, "grid"},
  };
  for (const auto& c : table) EXPECT_EQ(text_of(f.grid().child_at(c.x, c.y)), c.hit) << c.x << "," << c.y;
  std::vector<qelt2::NodeId> path;
  f.h.tree.hit_path(*f.h.tree.root(), {300, 60}, path);
  EXPECT_EQ(path.back(), *f.h.find("Block", 5));
  path.clear();
  f.h.tree.hit_path(*f.h.tree.root(), {200, 180}, path);  // the missing cell is no block
  EXPECT_TRUE(path.empty() || f.h.tree.element(path.back())->type_name() != "Block");
}

TEST(Grid, PaintsOnlyTheRowsInViewAndOneRowAbove) {
  Fixture f(cells(Grid(3).with_gap(8), 10));
  std::vector<std::size_t> painted;
  ASSERT_TRUE(f.grid().paint_child_filter({0, 120, 400, 40}, painted));
  // The clip covers y 120 to 160 and meets row 2 (116 to 166). Row 1 (58 to 108) comes along as
  // the row above, and row 3 starts at 174.
  EXPECT_EQ(painted, (std::vector<std::size_t>{3, 4, 5, 6, 7, 8}));
  painted.clear();
  // True with an empty list means that no cell needs painting, unlike the false given before a
  // layout exists.
  EXPECT_TRUE(f.grid().paint_child_filter({0, 1000, 400, 300}, painted));  // scrolled out of view
  EXPECT_TRUE(painted.empty());
  EXPECT_TRUE(f.grid().paint_child_filter({-500, 0, 400, 300}, painted));
  EXPECT_TRUE(painted.empty());
}

TEST(Grid, BeforeTheFirstLayoutItAnswersNeitherHitsNorPaintFiltering) {
  WidgetHarness h;
  // No frame follows the mount, so the grid has no layout yet.
  h.mount(cells(Grid(3), 4));
  auto& grid = h.element<GridElement>(GridElement::TYPE_NAME);
  std::vector<std::size_t> painted;
  EXPECT_FALSE(grid.paint_child_filter({0, 0, 400, 300}, painted));
  EXPECT_TRUE(std::holds_alternative<None>(grid.child_at(10, 10)));
}

TEST(Grid, AStyledGapReplacesBothBuiltGaps) {
  Fixture f(cells(Grid(2).with_row_gap(1).with_col_gap(30), 4), "Grid { gap: 12px; }");
  const auto& layout = *f.grid().grid_layout();
  EXPECT_EQ(layout.row_gap, 12);
  EXPECT_EQ(layout.col_gap, 12);
  // (400 - 12) / 2 = 194; the built column gap of 30 would give 185.
  EXPECT_EQ(layout.column_width, 194);
}

TEST(Grid, MasonryColumnsAreSearchedOnTheirOwn) {
  Grid grid = Grid(2).with_gap(10).with_masonry(true);
  const float heights[] = {100, 40, 30, 40};
  // Cells go to the columns in turn, not to the shortest one: cell 2 lands under the 100 px cell 0
  // although column 1 is only 40 px full.
  for (const float h : heights) grid.add(share_widget(Block(1000, h)));
  Fixture f(std::move(grid));
  // Column 0 holds cells 0 (0..100) and 2 (110..140); column 1 cells 1 (0..40) and 3 (50..90).
  EXPECT_EQ(text_of(f.grid().child_at(10, 120)), "2");
  EXPECT_EQ(text_of(f.grid().child_at(300, 60)), "3");
  EXPECT_EQ(text_of(f.grid().child_at(300, 45)), "grid");
  std::vector<std::size_t> painted;
  f.grid().paint_child_filter({0, 95, 400, 10}, painted);
  // Both cells of column 1 end by y 90, above the clip, while column 0 is still in cell 0 at y 95.
  EXPECT_EQ(painted, (std::vector<std::size_t>{0, 2}));
}

TEST(Grid, ZeroColumnsCountAsOne) {
  Fixture f(cells(Grid(0), 3));
  // A single column spans the full 400 px, so x 390 still meets a cell, and y 60 is already in the
  // second row.
  EXPECT_EQ(text_of(f.grid().child_at(390, 60)), "1");
  std::vector<std::size_t> painted;
  f.grid().paint_child_filter({0, 0, 400, 60}, painted);
  EXPECT_EQ(painted, (std::vector<std::size_t>{0, 1}));
}

}  // namespace
}  // namespace qelt2::widgets::scroll
