/*
 * Builds TableView values, hands them to a table and checks what the element keeps, drops or
 * reports when its value changes. Two tests question a bare element; the others mount it in a real
 * tree through TableHarness, run a frame so that there is a layout to hit, then send input or call
 * update(). Some checks come before the next frame on purpose, because they show that mount or
 * update alone did the work. Positions rest on a 44 px header, 40 px rows and 120 px columns, so y
 * = 44 + 4 * 40 + 5 falls in row 4.
 */
#include "qelt2/widgets/table/table_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/widgets/table/testing/table_harness.h"

namespace qelt2::widgets::table {
namespace {

using testing::CallbackLog;
using testing::fixed_columns;
using testing::numbered_table;
using testing::TableHarness;
using widget::KeyCode;
using widget::tree::layout::Constraints;

TEST(TableView, MeasuresItsPreferredSizeWithinWhatIsAvailable) {
  struct Case {
    std::optional<zss::StyleSize> width;
    std::optional<zss::StyleSize> height;
    float available_width;
    float available_height;
    widget::Element::Size expected;
  };
  // A set size is capped by the available one (900 becomes 400), and a percentage is taken of it
  // (50% of 500 is 250). Against an infinite width a percentage gives 0. With no height set and
  // none to fill, the result is 300, not the 44 + 3 * 40 = 164 that header and rows would take. A
  // NaN width counts as no width.
  const Case cases[] = {
      {std::nullopt, std::nullopt, 500, 400, {500, 400}},
      {zss::StyleSize{300}, zss::StyleSize{900}, 500, 400, {300, 400}},
      {zss::StyleSize{50, zss::LengthUnit::Percent}, std::nullopt, 500, INFINITY, {250, 300}},
      {zss::StyleSize{50, zss::LengthUnit::Percent}, std::nullopt, INFINITY, 400, {0, 400}},
      {zss::StyleSize{NAN}, std::nullopt, 500, 400, {500, 400}},
  };
  for (const Case& c : cases) {
    TableView value = numbered_table(3);
    value.width = c.width;
    value.height = c.height;
    TableViewElement element(value);
    const Constraints constraints{.available_width = c.available_width, .available_height = c.available_height,
                                  .max_width = c.available_width, .max_height = c.available_height};
    EXPECT_EQ(element.measure(constraints), c.expected);
  }
}

TEST(TableView, ReportsItsRowCountToAssistiveTechnology) {
  TableViewElement element(numbered_table(7));
  const auto info = element.accessibility().value();
  EXPECT_EQ(info.name, "Table with 7 rows");
  EXPECT_EQ(info.role, widget::A11yRole::List);
}

TEST(TableView, AResizedWidthSurvivesUpdatesAndStartsANewTableThroughTheSharedList) {
  const auto shared = std::make_shared<Guarded<std::vector<std::optional<float>>>>();
  TableHarness h({.viewport = {600, 300}});
  // The list starts empty, so the first frame uses the columns' own 120 px and the first edge lies
  // at x = 120. Dragging it 60 px to the right makes the column 120 + 60 = 180.
  h.mount(numbered_table(5).with_column_widths(shared));
  h.frame();
  EXPECT_TRUE(h.press(120, 20));  // the edge between columns 0 and 1
  h.move_to(180, 20);
  h.release(180, 20);
  h.frame();
  EXPECT_EQ(h.table().widths()[0], 180);
  h.update(numbered_table(8).with_column_widths(shared));
  h.frame();
  EXPECT_EQ(h.table().widths()[0], 180);

  // A second harness has a tree of its own, so the 180 can reach it only through the shared list.
  TableHarness fresh({.viewport = {600, 300}});
  fresh.mount(numbered_table(8).with_column_widths(shared));
  fresh.frame();
  EXPECT_EQ(fresh.table().widths()[0], 180);
}

TEST(TableView, AScrollOffsetKeptOutsideStartsTheNextTableThere) {
  const auto scroll = std::make_shared<Guarded<float>>(0.0f);
  TableHarness h;
  h.mount(numbered_table(100).with_scroll_position(scroll));
  h.frame();
  // A negative delta scrolls down: -200 moves the offset from 0 to 200, well short of the end of
  // 100 * 40 = 4000 px of rows.
  EXPECT_TRUE(h.wheel(-200, 50, 100));
  EXPECT_EQ(*scroll->lock(), 200);
  TableHarness fresh;
  fresh.mount(numbered_table(100).with_scroll_position(scroll));
  // Read before any frame, so the offset has to be taken over at mount.
  EXPECT_EQ(fresh.table().scroll(), 200);
}

TEST(TableView, ProviderRowsAreFetchedOnlyAroundTheVisibleBand) {
  std::vector<std::uint64_t> asked;
  const auto fetch = [&](std::uint64_t row) {
    asked.push_back(row);
    return TableRow{std::to_string(row)};
  };
  // The height leaves 484 - 44 = 440 px for the body, which is 11 rows of 40. The table asks for
  // 22, twice what is visible, while the cache's window reaches further, to 32.
  TableHarness h({.viewport = {400, 484}});
  h.mount(TableView(fixed_columns(1, 100), provider_rows(1000, fetch)));
  h.frame();
  EXPECT_EQ(asked.size(), 22u);
  EXPECT_EQ(h.table().row_cache().window(), (RowRange{0, 32}));

  // A new provider of the same count keeps what the old one gave.
  asked.clear();
  h.update(TableView(fixed_columns(1, 100), provider_rows(1000, fetch)));
  h.frame();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(h.table().row_cache().size(), 22u);
  // Another count empties the cache.
  h.update(TableView(fixed_columns(1, 100), provider_rows(500, fetch)));
  // No frame runs after this update, so the 22 new fetches are made by the update itself.
  EXPECT_EQ(asked.size(), 22u);
}

TEST(TableView, RowsChangingUnderAnEditDropItAndKeepTheFocusWithinTheRows) {
  CallbackLog log;
  TableHarness h;
  h.mount(log.wire(numbered_table(10).with_editable(true)));
  h.frame();
  h.press(10, 44 + 4 * 40 + 5);  // row 4, column 0
  h.focus();
  h.key(KeyCode::Enter);
  h.type("x");
  ASSERT_TRUE(h.table().edit());
  // The focus is reported before the click. The typed text is not reported, as the edit is still
  // open.
  EXPECT_EQ(log.take(), (std::vector<std::string>{"focus 4 0", "click 4"}));

  // The page removed rows: row 4 is another row now, or gone.
  h.update(log.wire(numbered_table(3).with_editable(true)));
  EXPECT_FALSE(h.table().edit());
  // The focused row 4 is clamped to the last of three rows, 2; the column stays.
  EXPECT_EQ(h.table().focused_cell(), (CellRef{2, 0}));
  h.key(KeyCode::Enter);  // opens an edit on the clamped cell
  h.key(KeyCode::Enter);  // and commits it unchanged
  // The log was last emptied before the rows changed, so this also shows that neither the dropped
  // edit nor the clamped focus called back.
  EXPECT_TRUE(log.take().empty());

  h.update(log.wire(numbered_table(0)).with_editable(true));
  // With no rows there is no cell to clamp to, so the focus is cleared.
  EXPECT_FALSE(h.table().focused_cell());
}

TEST(TableView, UpdatesCallTheLatestCallbacks) {
  // Both logs are declared before the harness and so outlive it; their callbacks hold a pointer to
  // the log they write to.
  CallbackLog first;
  CallbackLog second;
  TableHarness h;
  h.mount(first.wire(numbered_table(10).with_editable(true)));
  h.frame();
  h.press(10, 60);
  h.update(second.wire(numbered_table(10).with_editable(true)));
  h.focus();
  h.key(KeyCode::Down);
  h.key(KeyCode::Enter);
  h.type("z");
  h.key(KeyCode::Enter);
  EXPECT_EQ(first.take(), (std::vector<std::string>{"focus 0 0", "click 0"}));  // only before the update
  // The focused cell outlives the update: Down goes from row 0 to row 1. Typing adds to the cell's
  // text, so r1c0 is committed as r1c0z.
  EXPECT_EQ(second.take(), (std::vector<std::string>{"focus 1 0", "edit 1 0 r1c0->r1c0z"}));
}

TEST(TableView, UpdatesTurnEditingAndKeyboardNavigationOnAndOff) {
  CallbackLog log;
  TableHarness h;
  h.mount(log.wire(numbered_table(10)));
  h.frame();
  h.press(10, 44 + 5);
  h.focus();
  // Throws away what the press logged, so the last check sees only what the keys caused.
  log.take();
  // With navigation and editing both off, the key is left unhandled, which send() returns as
  // false.
  EXPECT_FALSE(h.key(KeyCode::Down));

  h.update(log.wire(numbered_table(10).with_keyboard_navigation(true).with_editable(true)));
  EXPECT_TRUE(h.key(KeyCode::Down));
  h.key(KeyCode::Enter);
  h.type("7");
  ASSERT_TRUE(h.table().edit());

  // Editing switched off drops the open edit unsent.
  h.update(log.wire(numbered_table(10)));
  EXPECT_FALSE(h.table().edit());
  // Enter would open an edit on the focused cell if editing were still on.
  h.key(KeyCode::Enter);
  EXPECT_FALSE(h.table().edit());
  EXPECT_EQ(log.take(), (std::vector<std::string>{"focus 1 0"}));
}

TEST(TableView, FewerRowsBringAScrolledOffsetBackWithinThem) {
  TableHarness h;
  h.mount(numbered_table(100).with_editable(true));
  h.frame();
  EXPECT_TRUE(h.wheel(-100000, 50, 100));
  // Under the default 300 px viewport the body is 300 - 44 = 256, so the furthest offset is 4000 -
  // 256 = 3744.
  const float body = h.table().bounds().height - 44;
  EXPECT_EQ(h.table().scroll(), 100 * 40 - body);

  // Both counts run on the same table, each from the offset the one before left: 20 rows allow 800
  // - 256 = 544, and 2 rows fit whole, so the offset returns to 0.
  const std::uint64_t cases[] = {20, 2};
  for (const std::uint64_t rows : cases) {
    h.update(numbered_table(rows).with_editable(true));
    h.frame();
    EXPECT_EQ(h.table().scroll(), std::fmax(static_cast<float>(rows) * 40 - body, 0.0f)) << rows;
  }
}

TEST(TableView, AnUpdateRelaysOutOnlyWhenAFieldOfSizeOrPositionChanged) {
  struct Case {
    const char* change;
    TableView next;
    bool relayout;
  };
  // Each value differs from the mounted one only in what its label names. The shared list is empty
  // and changes no width yet, but gaining one is enough to ask for a layout.
  const Case cases[] = {
      {"nothing", numbered_table(10).with_striped(true), false},
      {"a colour and the selection", numbered_table(10).with_striped(true).with_header_bg(Color{1, 0, 0, 1}).with_selected_rows({2}), false},
      {"the navigation and editing", numbered_table(10).with_striped(true).with_keyboard_navigation(true).with_editable(true), false},
      {"the row height", numbered_table(10).with_striped(true).with_row_height(30), true},
      {"the header height", numbered_table(10).with_striped(true).with_header_height(30), true},
      {"the width", numbered_table(10).with_striped(true).with_width(zss::StyleSize{300}), true},
      {"the cell padding", numbered_table(10).with_striped(true).with_cell_padding(4), true},
      {"a column's width", TableView(fixed_columns(3, 90), static_rows(testing::numbered_rows(10, 3))).with_striped(true), true},
      {"the row count", numbered_table(11).with_striped(true), true},
      {"the shared widths", numbered_table(10).with_striped(true).with_column_widths(
                                std::make_shared<Guarded<std::vector<std::optional<float>>>>()), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    TableHarness h;
    h.mount(numbered_table(10).with_striped(true));
    h.frame();
    // The frame must leave the table clean, or the flag read after the update could be an old one.
    // That read comes before another frame, whose layout would clear it.
    ASSERT_FALSE(h.table().is_dirty(widget::DIRTY_LAYOUT));
    h.update(c.next);
    EXPECT_EQ(h.table().is_dirty(widget::DIRTY_LAYOUT), c.relayout);
  }
}

TEST(TableView, ANewSharedWidthListTakesEffectOnUpdate) {
  TableHarness h({.viewport = {600, 300}});
  h.mount(numbered_table(5));
  h.frame();
  // The list has one entry for three columns; its 200 takes the place of the first column's own
  // 120.
  const auto shared = std::make_shared<Guarded<std::vector<std::optional<float>>>>(std::vector<std::optional<float>>{200.0f});
  h.update(numbered_table(5).with_column_widths(shared));
  h.frame();
  EXPECT_EQ(h.table().widths()[0], 200);
}

TEST(TableView, ANewSharedOffsetStartsTheTableWhereItHolds) {
  TableHarness h;
  h.mount(numbered_table(100));
  h.frame();
  h.update(numbered_table(100).with_scroll_position(std::make_shared<Guarded<float>>(120.0f)));
  // The table already stood at offset 0, and the new holder's 120 replaces that within the update,
  // with no frame needed.
  EXPECT_EQ(h.table().scroll(), 120);
}

TEST(TableView, FocusComingBackByTheKeyboardLetsTheKeysMoveAndEditAgain) {
  CallbackLog log;
  TableHarness h;
  h.mount(log.wire(numbered_table(10).with_keyboard_navigation(true).with_editable(true)));
  h.frame();
  h.press(10, 44 + 5);
  h.focus();
  // The element stops taking keys on this event, though the tree's input state still names it as
  // focused.
  h.send({widget::InputEvent::FocusLost{}});
  EXPECT_FALSE(h.key(KeyCode::Down));
  h.send({widget::InputEvent::FocusGained{}});
  // The focused cell was kept while the focus was away, so Down moves on from row 0 to row 1.
  EXPECT_TRUE(h.key(KeyCode::Down));
  h.key(KeyCode::Enter);
  h.type("5");
  h.key(KeyCode::Enter);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"focus 0 0", "click 0", "focus 1 0", "edit 1 0 r1c0->r1c05"}));
}

}  // namespace
}  // namespace qelt2::widgets::table
