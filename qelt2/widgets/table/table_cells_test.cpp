/*
 * Mounts tables with cell builders in a harness, feeds them wheel, press, key and style changes,
 * and checks the outcome. Three things are observed: how often the builder ran, the heights of the
 * body column's children, and a text dump of what is drawn. Where calls are counted, two frames
 * run first, because cells are built once and again after measuring. The count is then saved and
 * compared after each change, so the steps within a test depend on their order.
 */
#include <gtest/gtest.h>

#include <string>

#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/table/table_view.h"
#include "qelt2/widgets/table/testing/table_harness.h"

namespace qelt2::widgets::table {
namespace {

using testing::CallbackLog;
using testing::numbered_rows;
using testing::TableHarness;
using zss::StyleValue;

// A 44 px header leaves a 400 px body, which is ten rows of 40 px.
constexpr widget::tree::layout::Size kViewport{400, 444};

// Counts its calls; a box of the given height, so a row is that plus the cell's 8 px.
struct BoxBuilder {
  // Shared, so that copies of this struct and the function made from it add to one counter.
  std::shared_ptr<int> calls = std::make_shared<int>(0);
  float height = 32;
  float tall_row_height = 32;
  // The default matches no row of these tables, so the rows keep the plain height unless a test
  // picks one.
  std::uint64_t tall_row = UINT64_MAX;

  // Made once, so that tables built again with it count as unchanged.
  CellBuilder builder() const {
    // The values are captured on the first call, so tall_row and the heights must be set before
    // builder() is first used.
    if (!made) {
      made = std::make_shared<const std::function<WidgetPtr(std::uint64_t, const std::string&)>>(
          [calls = calls, height = height, tall = tall_row, tall_height = tall_row_height](std::uint64_t row,
                                                                                           const std::string&) {
            ++*calls;
            const float h = row == tall ? tall_height : height;
            return share_widget(styled(containers::DecoratedBox()).style("height", StyleValue::Length{h}));
          });
    }
    return made;
  }
  mutable CellBuilder made;
};

// Marks the table's style as out of date, so that the next frame picks up an engine the test has
// just swapped in.
void restyle(TableHarness& h) { h.tree.nodes().get(h.table_id())->style_dirty = true; }

TableView cell_table(const BoxBuilder& boxes, std::size_t rows) {
  std::vector<TableColumn> columns{TableColumn::fixed("Date", 110), TableColumn::flexible("Value", 1)};
  // Only the first column has a builder, so the counter goes up by one for each row built.
  columns[0].cell_builder = boxes.builder();
  return TableView(std::move(columns), static_rows(numbered_rows(rows, 2)));
}

// The heights of the body column's children, spacers included.
std::vector<float> body_heights(TableHarness& h) {
  const auto* table = h.tree.node(h.table_id());
  // The table's first child is the column that holds the spacers and rows.
  const auto* body = h.tree.node(table->children.at(0));
  std::vector<float> out;
  for (const NodeId child : body->children) out.push_back(h.tree.element(child)->bounds().height);
  return out;
}

TEST(TableViewCells, OnlyTheVisibleBandIsBuiltBetweenSpacers) {
  BoxBuilder boxes;
  TableHarness h({.viewport = kViewport});
  h.mount(cell_table(boxes, 1000));
  h.frame();
  h.frame();
  std::vector<float> heights = body_heights(h);
  // 10 rows in the body, 2 for partial rows and 10 overscan make 22; there is no top spacer at row
  // 0.
  ASSERT_EQ(heights.size(), 23u);  // rows 0 to 21 and the bottom spacer
  EXPECT_EQ(heights.front(), 40);
  EXPECT_EQ(heights.back(), 978 * 40);
  EXPECT_EQ(h.table().visible_range(), (RowRange{0, 22}));

  // A negative delta scrolls down, here to offset 2000, where row 50 is first.
  EXPECT_TRUE(h.wheel(-2000, 50, 100));
  h.frame();
  heights = body_heights(h);
  // Rows 40 to 71 make 32 children, and this time both spacers are present.
  ASSERT_EQ(heights.size(), 34u);
  EXPECT_EQ(heights.front(), 40 * 40);
  EXPECT_EQ(heights.back(), 928 * 40);
  EXPECT_EQ(h.table().visible_range(), (RowRange{40, 72}));
}

TEST(TableViewCells, AScrollWithinTheBuiltBandBuildsNothingAndOnePastItBuildsTheNewBand) {
  BoxBuilder boxes;
  TableHarness h({.viewport = kViewport});
  h.mount(cell_table(boxes, 1000).with_overscan(5));
  h.frame();
  h.frame();
  // 10 + 2 rows plus an overscan of 5 at the bottom.
  ASSERT_EQ(h.table().visible_range(), (RowRange{0, 17}));
  const int built = *boxes.calls;
  EXPECT_TRUE(h.wheel(-200, 50, 100));  // rows 5 to 16 on screen (with the partial ones): all built
  h.frame();
  EXPECT_EQ(*boxes.calls, built);
  EXPECT_EQ(h.table().visible_range(), (RowRange{0, 17}));
  EXPECT_TRUE(h.wheel(-40, 50, 100));  // row 17 comes on screen
  h.frame();
  EXPECT_GT(*boxes.calls, built);
  // At offset 240 row 6 is first and the end is 6 + 10 + 2 = 18, past the 17 rows built. Overscan
  // of 5 then gives 1 to 23.
  EXPECT_EQ(h.table().visible_range(), (RowRange{1, 23}));
}

TEST(TableViewCells, FillsAndLinesFollowTheReportedRowBands) {
  BoxBuilder boxes;
  boxes.tall_row = 1;
  // With the cell's 8 px of padding, row 1 becomes 60 px tall.
  boxes.tall_row_height = 52;
  TableHarness h({.viewport = kViewport});
  h.mount(cell_table(boxes, 5));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_NE(dump.find("clip 0,44 400x400\ntransform 1,0,0,1,0,-0\n"), std::string::npos) << dump;
  // Row 1 starts at 44 + 40 = 84 and ends at 144, so its line is drawn at 143. The fill and line
  // must use the measured height, not the common 40 px.
  EXPECT_NE(dump.find("rect 0,84 400x60 "), std::string::npos) << dump;  // the striped tall row
  EXPECT_NE(dump.find("rect 0,143 400x1 "), std::string::npos) << dump;
  // The column line is 1 px wide and centred on the column edge at 110.
  EXPECT_NE(dump.find("rect 109.5,84 1x60 "), std::string::npos) << dump;
  // After the children: the transform and clip closed, the frame outline on top.
  EXPECT_NE(dump.find("pop_transform\npop_clip\nclip 0,0 400x444\npop_clip\npop_clip\nrect 0,0 400x444 #00000000"),
            std::string::npos)
      << dump;
}

TEST(TableViewCells, StyleColoursAndRowChangesRebuildTheCellsButGridAlphaDoesNot) {
  BoxBuilder boxes;
  TableHarness h({.sheet = "TableView { color: #111111; }", .viewport = kViewport});
  h.mount(cell_table(boxes, 5));
  h.frame();
  h.frame();
  const int built = *boxes.calls;  // the first build, and again once measured at full width

  h.update(cell_table(boxes, 5));  // equal rows: nothing to rebuild
  h.frame();
  EXPECT_EQ(*boxes.calls, built);

  // Only the grid's alpha differs from the first sheet, which affects painting and not the cell
  // widgets.
  h.engine = widgets::testing::engine_from("TableView { color: #111111; grid-alpha: 0.9; }");
  restyle(h);
  h.frame();
  h.frame();
  EXPECT_EQ(*boxes.calls, built);

  h.engine = widgets::testing::engine_from("TableView { color: #222222; grid-alpha: 0.9; }");
  restyle(h);
  h.frame();
  h.frame();
  // The text color is part of the cell widgets, so each of the 5 rows is built once more.
  EXPECT_EQ(*boxes.calls, built + 5);

  h.update(cell_table(boxes, 6));
  h.frame();
  // One added row rebuilds the band as a whole: 6 calls, not 1.
  EXPECT_EQ(*boxes.calls, built + 5 + 6);
}

TEST(TableViewCells, APressOnACellReachesTheTableAndAnOpenEditIsDrawnOverItsCell) {
  BoxBuilder boxes;
  CallbackLog log;
  TableHarness h({.viewport = kViewport});
  h.mount(log.wire(cell_table(boxes, 5).with_editable(true)));
  h.frame();
  h.frame();
  // The y value is the header, row 0 and half of row 1.
  EXPECT_TRUE(h.press(200, 44 + 40 + 20));  // the text of row 1, column 1
  EXPECT_EQ(h.table().selection(), (std::vector<std::uint64_t>{1}));
  h.focus();
  h.key(widget::KeyCode::Enter);
  h.type("7");
  h.frame();
  const std::string dump = h.dump();
  // The second column runs from 110 to the right edge at 400, hence 290 px.
  EXPECT_NE(dump.find("rect 110,84 290x40 "), std::string::npos) << dump;  // the accent ring
  // Over the cell's own widget, after the children: what is typed shows with the caret.
  const std::size_t children_end = dump.find("pop_transform");
  // The old text r1c1, the typed 7 and the caret.
  const std::size_t typed = dump.find("text \"r1c17|\"");
  ASSERT_NE(typed, std::string::npos) << dump;
  EXPECT_LT(typed, children_end) << dump;
  EXPECT_GT(typed, dump.find("r1c1")) << dump;
  h.key(widget::KeyCode::Enter);
  // The order matters: focus is reported before the click, and the edit only once Enter commits
  // it.
  EXPECT_EQ(log.take(), (std::vector<std::string>{"focus 1 1", "click 1", "edit 1 1 r1c1->r1c17"}));
}

TEST(TableViewCells, ANewCellBuilderRebuildsTheCellsOfEqualRows) {
  BoxBuilder boxes;
  TableHarness h({.viewport = kViewport});
  h.mount(cell_table(boxes, 5));
  h.frame();
  h.frame();
  const int built = *boxes.calls;
  BoxBuilder marked;
  // Sharing the counter lets the calls of both builders be compared with one saved number.
  marked.calls = boxes.calls;
  h.update(cell_table(marked, 5));  // the same texts, drawn by another builder
  h.frame();
  EXPECT_EQ(*boxes.calls, built + 5);
}

TEST(TableViewCells, CellWidgetsTakeTheirColumnsWidths) {
  std::vector<TableColumn> columns{TableColumn::fixed("Date", 110), TableColumn::fixed("Value", 150)};
  for (TableColumn& column : columns) {
    column.cell_builder = std::make_shared<const std::function<WidgetPtr(std::uint64_t, const std::string&)>>(
        [](std::uint64_t, const std::string& text) { return share_widget(basic::Text(text)); });
  }
  columns[1].align = ColumnAlign::Right;
  // The padding puts the first text at x = 8 and moves the right-aligned one in from the edge at
  // 110 + 150 = 260.
  TableHarness h({.sheet = "TableView { cell-padding: 8; }", .viewport = kViewport});
  h.mount(TableView(std::move(columns), static_rows(numbered_rows(3, 2))));
  h.frame();
  h.frame();
  const std::string dump = h.dump();
  // Each text in its own column, the right-aligned one ending at the column's right edge.
  EXPECT_NE(dump.find("text \"r0c0\" 8,"), std::string::npos) << dump;
  const std::size_t at = dump.find("text \"r0c1\" ");
  ASSERT_NE(at, std::string::npos) << dump;
  // The searched prefix is 12 characters long, so the number that follows it is the text's x.
  const float x = std::stof(dump.substr(at + 12));
  // Left-aligned text would start at 110 + 8 = 118, so passing 160 shows that the alignment took
  // effect.
  EXPECT_GT(x, 110 + 50) << dump;
  EXPECT_LT(x, 260) << dump;
}

TEST(TableViewCells, FewerRowsAfterAScrollShowTheLastRowsNotAnEmptyBody) {
  BoxBuilder boxes;
  TableHarness h({.viewport = kViewport});
  h.mount(cell_table(boxes, 1000));
  h.frame();
  // Far more than the content, so the offset stops at the maximum, 40000 - 400 = 39600.
  EXPECT_TRUE(h.wheel(-100000, 50, 200));
  h.frame();
  h.update(cell_table(boxes, 20));
  h.frame();
  h.frame();
  // 20 rows are 800 px tall, so the offset comes back to 400. Row 10 is then first, and overscan
  // takes the band up to row 0.
  EXPECT_EQ(h.table().scroll(), 20 * 40 - 400);
  EXPECT_EQ(h.table().visible_range().to, 20u);
  EXPECT_LT(h.table().visible_range().from, 10u);
}

}  // namespace
}  // namespace qelt2::widgets::table
