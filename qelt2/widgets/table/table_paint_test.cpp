/*
 * Checks what a table paints by turning the drawn frame into a text dump and looking for expected
 * lines in it. A case mounts a table, some with a style sheet, sends pointer or key input where a
 * state is needed, and runs another frame before reading the dump. The lines hold position, size,
 * colour as RGBA hex, radius and border, so changing a default size or colour in the painting code
 * shows up here.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "qelt2/widgets/table/table_view.h"
#include "qelt2/widgets/table/testing/table_harness.h"

namespace qelt2::widgets::table {
namespace {

using testing::TableHarness;
using widgets::testing::dump_detail::color;

TableView table(std::size_t rows) { return testing::numbered_table(rows); }

// The added newline ties the match to the end of a dump line, so a rect expected without a radius
// or border is not satisfied by one that has them.
bool has(const std::string& dump, const std::string& line) { return dump.find(line + "\n") != std::string::npos; }

std::string shade(float factor) { return color({factor, factor, factor, 1}); }

TEST(TableViewPaint, ADefaultTableDrawsAWhiteFrameAGreyHeaderAndSlateTexts) {
  TableHarness h;
  h.mount(table(2));
  h.frame();
  const std::string dump = h.dump();
  // In a 120 px column, 12 px of padding on both sides leaves the 96 px text width. The alpha
  // bytes are 0.5 (80) for the header separator and 0.4 (66) for the grid line.
  for (const std::string& line : {
           std::string("rect 0,0 400x300 #ffffffff r=8 border=#e2e8f0ff/1"),
           std::string("clip 0,0 400x300"),
           "rect 0,0 400x44 " + shade(0.96f) + " r=8,8,0,0",
           std::string("rect 0,43 400x1 #e2e8f0ff"),
           std::string("text \"Col 0\" 12,16 96x14 #334155ff size=12 weight=600"),
           std::string("rect 119.5,6 1x32 #e2e8f080"),
           std::string("clip 0,44 400x256"),
           "rect 0,84 400x40 " + shade(0.985f),  // the odd row's stripe
           std::string("rect 0,83 400x1 #e2e8f066"),
           std::string("text \"r1c2\" 252,97.5 96x15 #334155ff size=13"),
           std::string("rect 0,0 400x300 #00000000 r=8 border=#e2e8f0ff/1"),
       }) {
    EXPECT_TRUE(has(dump, line)) << line << "\n" << dump;
  }
  EXPECT_EQ(dump.find("rect 392"), std::string::npos) << "two rows fit: no scrollbar";
  // Each cell's text is clipped to its line, so a text that wraps never runs over the next rows.
  EXPECT_NE(dump.find("clip 132,93.6 96x20.8"), std::string::npos) << dump;
}

TEST(TableViewPaint, ATextWiderThanItsCellIsCutToOneLineWithAnEllipsis) {
  TableHarness h;
  h.mount(TableView(testing::fixed_columns(1, 120),
                    static_rows({{"Карат-307 №1 — ул. Абая, 1, СКС-3 №2 — пр. Достык, 8"}, {"short"}})));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_NE(dump.find("text \"short\" "), std::string::npos) << dump;
  // The cut falls at the first space, and the ellipsis follows the word directly.
  EXPECT_NE(dump.find("text \"Карат-307…\" "), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Достык"), std::string::npos) << dump;
}

TEST(TableViewPaint, OnlyTheSortedColumnShowsItsDirection) {
  TableHarness h;
  h.mount(table(2).with_sortable(true));
  h.frame();
  h.press(300, 20);
  h.press(300, 20);
  h.frame();
  EXPECT_TRUE(has(h.dump(), "text \"Col 2 \u25BC\" 252,16 96x14 #334155ff size=12 weight=600")) << h.dump();
  EXPECT_EQ(h.dump().find("\u25B2"), std::string::npos);
  h.press(300, 20);
  h.frame();
  // The third press leaves sort() set with the direction None, so painting has to look at the
  // direction, not just at whether a sort is there.
  EXPECT_TRUE(h.table().sort());
  EXPECT_EQ(h.dump().find("\u25BC"), std::string::npos);
}

TEST(TableViewPaint, SelectionBeatsHoverAndHoverBeatsTheStripe) {
  TableHarness h({.sheet = "TableView { row-selected-bg: #ff0000; row-hover-bg: #00ff00; }"});
  h.mount(table(4).with_selected_rows({0}));
  h.frame();
  h.move_to(10, 60);  // hovering the selected row
  h.frame();
  EXPECT_TRUE(has(h.dump(), "rect 0,44 400x40 #ff0000ff")) << h.dump();
  h.move_to(10, 100);  // the odd row 1
  h.frame();
  EXPECT_TRUE(has(h.dump(), "rect 0,84 400x40 #00ff00ff")) << h.dump();
}

TEST(TableViewPaint, ATransparentHoverColourDrawsNoFill) {
  TableHarness h({.sheet = "TableView { row-hover-bg: #00000000; }"});
  h.mount(table(4).with_striped(false));
  h.frame();
  h.move_to(10, 60);
  h.frame();
  // Searched without a colour, so a fill of row 0 in whatever colour would fail the check.
  EXPECT_EQ(h.dump().find("rect 0,44 400x40"), std::string::npos) << h.dump();
}

TEST(TableViewPaint, TheThumbInTheTextColourIsFaintAtRestDarkerHoveredAndDarkestDragged) {
  TableHarness h({.viewport = {400, 444}});
  h.mount(table(100));
  h.frame();
  // 100 rows of 40 px in a 400 px body: a 40 px thumb in #334155 at 0.2, with no track at rest.
  EXPECT_TRUE(has(h.dump(), "rect 392,44 8x40 #33415533 r=4")) << h.dump();
  EXPECT_EQ(h.dump().find("8x400"), std::string::npos) << h.dump();
  // 1800 of the 3600 px puts the thumb halfway along its 360 px of travel, at 44 + 180 = 224.
  h.wheel(-1800, 50, 100);
  h.move_to(395, 300);  // on the track: it shows in the border colour at 0.3
  h.frame();
  EXPECT_TRUE(has(h.dump(), "rect 392,44 8x400 #e2e8f04d r=4")) << h.dump();
  // The pointer at y 300 is below the thumb (224..264), yet the thumb takes its hovered shade:
  // being on the track is enough.
  EXPECT_TRUE(has(h.dump(), "rect 392,224 8x40 #3341554d r=4")) << h.dump();
  // This press lands on the thumb, so the drag starts without a jump and the rect stays at 224.
  h.press(395, 240);
  h.frame();
  EXPECT_TRUE(has(h.dump(), "rect 392,224 8x40 #33415566 r=4")) << h.dump();
  h.release(395, 240);
  h.move_to(100, 300);
  h.frame();
  EXPECT_TRUE(has(h.dump(), "rect 392,224 8x40 #33415533 r=4")) << h.dump();
  EXPECT_EQ(h.dump().find("8x400"), std::string::npos) << h.dump();
  EXPECT_TRUE(h.tree.animating().empty());  // the bar never fades
}

TEST(TableViewPaint, GridAlphaIsClampedToTheUnitRange) {
  for (const auto& [sheet, alpha] : {std::pair{"TableView { grid-alpha: 2; }", "ff"},
                                     std::pair{"TableView { grid-alpha: -1; }", "00"}}) {
    TableHarness h({.sheet = sheet});
    h.mount(table(2));
    h.frame();
    // At alpha 0 the line is still pushed, so it can be found in the dump with 00.
    EXPECT_TRUE(has(h.dump(), std::string("rect 0,83 400x1 #e2e8f0") + alpha)) << h.dump();
  }
}

TEST(TableViewPaint, ColumnStylesSetWidthsInPercentAndAlignment) {
  TableHarness h({.sheet = "TableView { col-0-width: 30%; col-1-align: right; }", .viewport = {800, 300}});
  h.mount(table(1));
  h.frame();
  // 30% of the 800 px viewport. Column 1 then starts at 240, which puts its text box at 252.
  EXPECT_EQ(h.table().widths()[0], 240);
  EXPECT_TRUE(has(h.dump(), "text \"Col 1\" 252,16 96x14 #334155ff size=12 weight=600 align=6")) << h.dump();
  EXPECT_TRUE(has(h.dump(), "text \"r0c1\" 252,57.5 96x15 #334155ff size=13 align=6")) << h.dump();
}

TEST(TableViewPaint, AnEditedCellShowsItsTextWithACaretInAnAccentFrame) {
  TableHarness h;
  h.mount(table(3).with_editable(true));
  h.frame();
  h.press(130, 104);  // row 1, column 1
  h.focus();
  // With no edit open, Enter opens one on the focused cell instead of committing.
  h.key(widget::KeyCode::Enter);
  h.type("!");
  h.frame();
  EXPECT_TRUE(has(h.dump(), "rect 120,84 120x40 #ffffffff r=2 border=#3b82f6ff/2")) << h.dump();
  EXPECT_TRUE(has(h.dump(), "text \"r1c1!|\" 132,97.5 96x15 #334155ff size=13")) << h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::table
