/*
 * Drives a table through simulated pointer, wheel, key and character input and checks both its
 * state and the callbacks it reports. A case mounts a table wired to a log, runs a frame so that
 * there is a layout to hit, sends input at fixed pixel positions and compares the logged lines in
 * order. Taking the lines empties the log, so a later check sees just what came after. Key cases
 * press the table as well as focusing it, because focus alone does not make it take keys.
 */
#include <gtest/gtest.h>

#include "qelt2/widgets/table/table_view.h"
#include "qelt2/widgets/table/testing/table_harness.h"

namespace qelt2::widgets::table {
namespace {

using testing::CallbackLog;
using testing::TableHarness;
using widget::KeyCode;
using Lines = std::vector<std::string>;

// 444 px high: a 400 px body under the 44 px header, ten 40 px rows in view.
constexpr widget::tree::layout::Size kViewport{600, 444};

TableView table(const CallbackLog& log, std::size_t rows, std::size_t columns = 3) {
  return log.wire(testing::numbered_table(rows, columns));
}

// Middle of a row while the table is not scrolled: row 2 gives 44 + 80 + 20 = 144. Row 9, at 424,
// is the last one inside the viewport.
float row_y(std::uint64_t row) { return 44 + static_cast<float>(row) * 40 + 20; }

TEST(TableViewResize, DraggingAHeaderEdgeResizesWithinTheBoundsAndReportsOnRelease) {
  struct Case {
    float drag;
    float width;
  };
  // Column 0 starts 120 px wide, so its edge is at x 120. A drag of 300 gives 420; a drag of -200
  // would give -80 and stops at 50, the default min_width.
  for (const Case c : {Case{300, 420}, Case{-200, 50}}) {
    CallbackLog log;
    TableHarness h({.viewport = kViewport});
    h.mount(table(log, 5));
    h.frame();
    EXPECT_TRUE(h.press(120, 20));
    EXPECT_TRUE(h.move_to(120 + c.drag, 300));  // the pointer may leave the header
    EXPECT_TRUE(h.release(120 + c.drag, 300));
    h.frame();
    EXPECT_EQ(h.table().widths()[0], c.width);
    EXPECT_EQ(log.take(), (Lines{fmt::format("resize 0 {}", c.width)}));
  }
}

// Three 120 px columns put edges at 120, 240 and 360, each grabbed within 4 px. The last edge is
// left out of the search, so x 357 falls through to sorting column 2.
TEST(TableViewResize, TheLastEdgeIsNotAHandleAndAnInnerEdgeWinsOverSorting) {
  CallbackLog log;
  TableHarness h({.viewport = kViewport});
  h.mount(table(log, 5).with_sortable(true));
  h.frame();
  EXPECT_TRUE(h.press(357, 20));  // 3 px left of the last column's right edge: a sort
  h.release(357, 20);
  EXPECT_TRUE(h.press(237, 20));  // 3 px left of the edge of column 1: a resize
  h.move_to(247, 20);
  h.release(247, 20);
  // The width follows the pointer's travel, not its position: 120 + (247 - 237) = 130, with no
  // jump for the 3 px by which the press missed the edge.
  EXPECT_EQ(log.take(), (Lines{"sort 2 1", "resize 1 130"}));
}

TEST(TableViewSort, HeaderClicksCycleAscendingDescendingNone) {
  CallbackLog log;
  TableHarness h({.viewport = kViewport});
  h.mount(table(log, 5).with_sortable(true));
  h.frame();
  for (int i = 0; i < 3; ++i) h.press(60, 20);
  h.press(300, 20);
  EXPECT_EQ(log.take(), (Lines{"sort 0 1", "sort 0 2", "sort 0 0", "sort 2 1"}));
  EXPECT_FALSE(h.press(500, 20));  // right of every column
  EXPECT_TRUE(log.take().empty());
}

TEST(TableViewSelection, APressTogglesItsRowAndAlwaysReportsTheClick) {
  CallbackLog log;
  TableHarness h({.viewport = kViewport});
  h.mount(table(log, 20).with_selected_rows({1, 3}));
  h.frame();
  h.press(10, row_y(2));
  EXPECT_EQ(h.table().selection(), (std::vector<std::uint64_t>{2}));
  h.press(10, row_y(2));
  EXPECT_TRUE(h.table().selection().empty());
  // Focus is reported when the cell changes, so the second press on cell (2, 0) adds just a click
  // line.
  EXPECT_EQ(log.take(), (Lines{"focus 2 0", "click 2", "click 2"}));
  // The page's selection wins again on the next update.
  h.update(table(log, 20).with_selected_rows({5}));
  EXPECT_EQ(h.table().selection(), (std::vector<std::uint64_t>{5}));
}

TEST(TableViewWheel, ScrollsWithinTheContentAndLetsAStuckWheelGoOn) {
  CallbackLog log;
  TableHarness h({.viewport = kViewport});
  h.mount(table(log, 100));
  h.frame();
  EXPECT_FALSE(h.wheel(120, 50, 100));  // at the top already
  // Negative deltas scroll down. The 120 back up is more than the 50 scrolled, so the offset stops
  // at 0, yet the event counts as used because the table moved.
  EXPECT_TRUE(h.wheel(-50, 50, 100));
  EXPECT_TRUE(h.wheel(120, 50, 100));
  EXPECT_EQ(h.table().scroll(), 0);
  EXPECT_FALSE(h.wheel(-50, 50, 20));  // over the header
  EXPECT_TRUE(h.wheel(-100000, 50, 100));
  // 100 rows of 40 px less the 400 px body leave 3600 as the largest offset.
  EXPECT_EQ(h.table().scroll(), 3600);
  EXPECT_FALSE(h.wheel(-10, 50, 100));
}

TEST(TableViewScrollbar, TheThumbDragsAndTheTrackJumpsUnderThePointer) {
  CallbackLog log;
  TableHarness h({.viewport = kViewport});
  h.mount(table(log, 100));
  h.frame();
  // Thumb: 400 × 400 / 4000 = 40 px at the top of the body, x 592..600.
  EXPECT_TRUE(h.press(595, 44 + 300));
  // A press outside the thumb centres it there: its top goes to 280 of the 360 px it can travel,
  // so the offset is 2800.
  EXPECT_EQ(h.table().scroll(), (300.0f - 20) / 360 * 3600);
  EXPECT_TRUE(h.move_to(595, 44 + 320));
  EXPECT_EQ(h.table().scroll(), (320.0f - 20) / 360 * 3600);
  EXPECT_TRUE(h.release(595, 44 + 320));
  EXPECT_FALSE(h.release(595, 44 + 320));
  // The thumb, now at 300..340 of the body, taken 6 px below its top keeps that point.
  EXPECT_TRUE(h.press(595, 44 + 306));
  EXPECT_EQ(h.table().scroll(), 3000);
  EXPECT_TRUE(h.move_to(595, 44 + 270));
  // The grab point stays 6 px into the thumb, so its top goes to 270 - 6 = 264 and the offset to
  // 2640.
  EXPECT_EQ(h.table().scroll(), 264.0f / 360 * 3600);
  EXPECT_TRUE(h.release(595, 44 + 270));
}

struct KeyCase {
  KeyCode key;
  CellRef from;
  CellRef to;
};

// A page is the ten rows in view, so PageDown takes row 3 to 13 but, with 30 rows, row 25 to 29.
// Tab in the last column stays put instead of wrapping to the next row, and a key that cannot move
// the cell still counts as handled.
TEST(TableViewKeys, NavigationMovesTheFocusedCellByTheKeyTable) {
  const KeyCase cases[] = {
      {KeyCode::Right, {3, 1}, {3, 2}}, {KeyCode::Tab, {3, 2}, {3, 2}},     {KeyCode::Left, {3, 0}, {3, 0}},
      {KeyCode::Home, {3, 2}, {3, 0}},  {KeyCode::End, {3, 0}, {3, 2}},     {KeyCode::Up, {0, 1}, {0, 1}},
      {KeyCode::Down, {3, 1}, {4, 1}},  {KeyCode::Down, {29, 1}, {29, 1}},  {KeyCode::PageDown, {3, 1}, {13, 1}},
      {KeyCode::PageUp, {13, 1}, {3, 1}}, {KeyCode::PageUp, {5, 1}, {0, 1}}, {KeyCode::PageDown, {25, 0}, {29, 0}},
  };
  for (const KeyCase& c : cases) {
    CallbackLog log;
    TableHarness h({.viewport = kViewport});
    h.mount(table(log, 30).with_keyboard_navigation(true));
    h.frame();
    h.press(10, row_y(0));
    h.focus();
    // Walk to the start cell by keys: Down and Right only move within the table.
    for (std::uint64_t r = 0; r < c.from.row; ++r) h.key(KeyCode::Down);
    for (std::size_t col = 0; col < c.from.column; ++col) h.key(KeyCode::Right);
    // ASSERT ends the whole test here, since the key's result means nothing from a wrong start
    // cell.
    ASSERT_EQ(h.table().focused_cell(), c.from);
    EXPECT_TRUE(h.key(c.key));
    EXPECT_EQ(h.table().focused_cell(), c.to) << static_cast<int>(c.key) << " from " << c.from.row;
  }
}

TEST(TableViewKeys, AFocusMoveScrollsItsRowIntoView) {
  CallbackLog log;
  TableHarness h({.viewport = kViewport});
  h.mount(table(log, 30).with_keyboard_navigation(true));
  h.frame();
  h.press(10, row_y(9));
  h.focus();
  h.key(KeyCode::Down);
  EXPECT_EQ(h.table().scroll(), 40);  // row 10 ends at 440, the body shows 400
  h.key(KeyCode::Home);
  EXPECT_EQ(h.table().scroll(), 40);
  // At offset 40, rows 1 to 10 are in view, so the first nine steps need no scrolling and the
  // tenth, onto row 0, brings the offset to 0.
  for (int i = 0; i < 10; ++i) h.key(KeyCode::Up);
  EXPECT_EQ(h.table().scroll(), 0);
}

TEST(TableViewKeys, AnyKeyFocusesTheFirstCellAndKeysNeedTheTableFocused) {
  CallbackLog log;
  TableHarness h({.viewport = kViewport});
  h.mount(table(log, 30).with_keyboard_navigation(true));
  h.frame();
  h.focus();
  EXPECT_FALSE(h.key(KeyCode::A));  // not taken by a click yet
  EXPECT_TRUE(h.press(500, row_y(4)));  // right of the columns: a row but no cell
  EXPECT_FALSE(h.table().focused_cell());
  // With the table active but no cell focused, the key is spent on focusing (0, 0), even a letter
  // that moves nothing.
  EXPECT_TRUE(h.key(KeyCode::A));
  EXPECT_EQ(h.table().focused_cell(), (CellRef{0, 0}));
  EXPECT_EQ(log.take(), (Lines{"click 4", "focus 0 0"}));
  h.tree.deliver_event(h.table_id(), {widget::InputEvent::FocusLost{}});
  EXPECT_FALSE(h.key(KeyCode::Down));
}

// Cell (2, 1) of an editable table of 30 rows, pressed, focused and opened for editing.
void edit_cell(TableHarness& h, const CallbackLog& log) {
  // Keyboard navigation is not asked for: an editable table already lets a cell be focused and
  // opened with F2.
  h.mount(table(log, 30).with_editable(true));
  h.frame();
  h.press(130, row_y(2));
  h.focus();
  EXPECT_TRUE(h.key(KeyCode::F2));
}

// Typing goes to the end of the cell's text. Backspace then 1 turns r2c1 into r2c and back into
// r2c1, so Enter closes the edit without a report. Tab commits first and moves the focus second,
// and the log keeps that order.
TEST(TableViewEdit, EnterCommitsAChangedTextAndEscapeDiscards) {
  struct Case {
    std::vector<KeyCode> before;
    std::string typed;
    KeyCode close;
    Lines expected;
  };
  const Case cases[] = {
      {{}, "5", KeyCode::Enter, {"edit 2 1 r2c1->r2c15"}},
      {{}, "5", KeyCode::Escape, {}},
      {{KeyCode::Backspace}, "1", KeyCode::Enter, {}},
      {{}, "x", KeyCode::Tab, {"edit 2 1 r2c1->r2c1x", "focus 2 2"}},
  };
  for (const Case& c : cases) {
    CallbackLog log;
    TableHarness h({.viewport = kViewport});
    edit_cell(h, log);
    for (const KeyCode key : c.before) h.key(key);
    EXPECT_TRUE(h.type(c.typed));
    // Drops the click and focus lines left by opening the edit.
    log.take();
    EXPECT_TRUE(h.key(c.close));
    EXPECT_FALSE(h.table().edit());
    EXPECT_EQ(log.take(), c.expected);
  }
}

TEST(TableViewEdit, DoubleClickEditsControlsAreIgnoredAndLosingFocusCommits) {
  CallbackLog log;
  TableHarness h({.viewport = kViewport});
  h.mount(table(log, 30).with_editable(true));
  h.frame();
  EXPECT_TRUE(h.double_click(250, row_y(1)));
  h.focus();
  EXPECT_TRUE(h.send({widget::InputEvent::CharInput{U'\n'}}));
  // Two bytes in UTF-8, so a Backspace that removed one byte would leave a broken text.
  EXPECT_TRUE(h.send({widget::InputEvent::CharInput{U'\u00E9'}}));
  EXPECT_TRUE(h.key(KeyCode::Backspace));  // one whole character
  EXPECT_TRUE(h.send({widget::InputEvent::CharInput{U'\u00E9'}}));
  EXPECT_TRUE(h.key(KeyCode::A));  // keys type nothing while editing
  EXPECT_EQ(h.table().edit()->line.text, "r1c2\u00E9");
  EXPECT_TRUE(log.take().empty());  // a double click focuses without reporting
  h.tree.deliver_event(h.table_id(), {widget::InputEvent::FocusLost{}});
  EXPECT_EQ(log.take(), (Lines{"edit 1 2 r1c2->r1c2\u00E9"}));
  EXPECT_FALSE(h.table().has_focus());
}

TEST(TableViewKeys, TheFocusedAndTheEditedCellTakeTheSheetsPartEntries) {
  CallbackLog log;
  // Each entry replaces one field of its cell's box; the radius of 2 and the border width of 2
  // checked below remain the defaults.
  TableHarness h({.sheet = "TableView { --focus-cell-background: #ff0000; --edit-cell-border-color: #00ff00; }",
                  .viewport = kViewport});
  h.mount(table(log, 30).with_editable(true));
  h.frame();
  h.press(130, row_y(2));
  h.focus();
  h.frame();
  EXPECT_NE(h.dump().find("#ff0000ff r=2 border="), std::string::npos) << h.dump();
  h.key(KeyCode::F2);
  h.frame();
  EXPECT_NE(h.dump().find("r=2 border=#00ff00ff/2"), std::string::npos) << h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::table
