/*
 * Drives mounted multiselects with pointer, wheel and key events and checks their state, reports
 * and painted output. Fixture keeps the selection it was given and records reports, while
 * PageFixture can write them back through a signal, as a page would. Press positions follow the
 * layout: the list begins 4 px below a field 40 px high, a search bar takes 40 and a row 36.
 * Painting is checked in text dumps and, in one test, in rendered pixels.
 */
#include "qelt2/widgets/popup/multiselect.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::popup {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

// Item 3, Cherry, is disabled, and items 0 and 2 spell "apple" in different case; the tests rely
// on both.
std::vector<input::DropdownItem> fruit() {
  return {{"1", "Apple pie", {}, false}, {"2", "Banana", {}, false}, {"3", "apple juice", {}, false},
          {"4", "Cherry", {}, true},     {"5", "Date", {}, false},   {"6", "Elderberry", {}, false},
          {"7", "Fig", {}, false}};
}

// Mounts the widget 300 px wide and runs one frame, so the bounds are laid out before a test reads
// them.
struct Fixture {
  explicit Fixture(Multiselect widget) : h({.viewport = {400, 600}, .measurer = false}) {
    h.mount(Column().child(std::move(widget).with_width({300, zss::LengthUnit::Px}).with_on_change(on_change)));
    h.frame();
    id = h.find("Multiselect").value();
  }
  MultiselectElement& field() { return h.element<MultiselectElement>(id); }
  bool key(KeyCode code) { return h.send({InputEvent::KeyDown{code}}); }
  // Typed text goes to the focused node only, and the multiselect never holds the focus.
  void type(std::u32string_view text) {
    for (const char32_t c : text) h.tree.deliver_event(id, {InputEvent::CharInput{c}});
  }

  std::vector<Selection> reports;
  // Captures this, so a Fixture must stay where it was built. Being declared before h, the
  // callback and reports outlive the widgets that use them.
  Callback<Selection> on_change{[this](Selection s) { reports.push_back(std::move(s)); }};
  WidgetHarness h;
  NodeId id = 0;
};

TEST(Multiselect, MeasuresItsChipLinesAtTheWidthItPaintsWith) {
  Fixture f(Multiselect(fruit(), {0, 1, 2, 4, 5, 6}));
  const Rect b = f.field().bounds();
  const std::vector<PlacedChip> chips = f.field().chip_layout(b);
  ASSERT_EQ(chips.size(), 6u);
  // The first and last chip's y differ by 30 for each further line; two lines make a field 2 * 30
  // + 12 = 72 high.
  const float lines = (chips.back().rect.y - chips.front().rect.y) / 30 + 1;
  EXPECT_GT(lines, 1);
  EXPECT_EQ(b.height, lines * 30 + 12);
  // ChipCursor lets a chip end at most 268 into a field 300 wide, within the 272 allowed here.
  for (const PlacedChip& chip : chips) EXPECT_LE(chip.rect.x + chip.rect.width, b.x + b.width - 32 + 4);
}

TEST(Multiselect, SearchFiltersInAnyCaseAndResetsScrollAndHighlight) {
  Fixture f(Multiselect(fruit(), {}).with_searchable(true));
  f.h.press(50, 20);
  ASSERT_TRUE(f.field().is_open());
  EXPECT_TRUE(f.h.send({InputEvent::MouseWheel{-100, 0, {50, 150}}}));
  // The pointer is 40 below the list's top, so row 3 needs a scroll of at least 68 and under 104:
  // 40 + 68 is 3 * 36.
  f.h.move_to(50, 44 + 40 + 40);
  EXPECT_EQ(f.field().highlighted(), 3u);
  EXPECT_GT(f.field().scroll_offset_px(), 0);
  f.type(U"APPLE");
  EXPECT_EQ(f.field().search_text(), "APPLE");
  EXPECT_EQ(f.field().scroll_offset_px(), 0);
  EXPECT_EQ(f.field().highlighted(), std::nullopt);
  // Repaints the list after the typing, before the dump is read.
  f.h.frame();
  const std::string dump = f.h.dump();
  EXPECT_NE(dump.find("\"Apple pie\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"apple juice\""), std::string::npos);
  EXPECT_EQ(dump.find("\"Banana\""), std::string::npos);
  // A press on the second listed row toggles the third item.
  f.h.press(50, 44 + 40 + 36 + 10);
  // The filter leaves {0, 2}; the report names the item, not its row.
  EXPECT_EQ(f.reports, (std::vector<Selection>{{2}}));
  EXPECT_TRUE(f.field().is_open());
}

TEST(Multiselect, TypingReachesTheOpenSearchBarWhileNothingHoldsTheFocus) {
  Fixture f(Multiselect(fruit(), {}).with_searchable(true));
  // While the list is closed the search refuses characters, so the same event is handled only
  // after the press.
  EXPECT_FALSE(f.h.send({InputEvent::CharInput{'b'}}));
  f.h.press(50, 20);
  EXPECT_TRUE(f.h.send({InputEvent::CharInput{'b'}}));
  EXPECT_EQ(f.field().search_text(), "b");
}

TEST(Multiselect, NothingFoundShowsTheMessageInASearchBarHighPopup) {
  Fixture f(Multiselect(fruit(), {}).with_searchable(true));
  f.h.press(50, 20);
  f.type(U"zz");
  // With no rows the content is the search bar alone: 40 + 0 * 36.
  EXPECT_EQ(f.field().popup_rect().height, 40);
  f.h.frame();
  EXPECT_NE(f.h.dump().find("\"Ничего не найдено\""), std::string::npos) << f.h.dump();
}

TEST(Multiselect, BackspaceRemovesAWholeCharacterAndAlwaysFiltersAgain) {
  Fixture f(Multiselect(fruit(), {}).with_searchable(true));
  f.h.press(50, 20);
  // The search is still empty here, and Backspace counts as handled all the same.
  EXPECT_TRUE(f.key(KeyCode::Backspace));
  // The second character takes two bytes in UTF-8, so removing a single byte would leave a broken
  // one behind.
  f.type(U"aé");
  EXPECT_TRUE(f.key(KeyCode::Backspace));
  EXPECT_EQ(f.field().search_text(), "a");
  // Keys that neither edit the search nor close the list stay unhandled.
  EXPECT_FALSE(f.key(KeyCode::Down));
  EXPECT_FALSE(f.key(KeyCode::Enter));
  EXPECT_TRUE(f.key(KeyCode::Escape));
  EXPECT_FALSE(f.field().is_open());
  EXPECT_EQ(f.field().search_text(), "");
  // The list is already closed, so there is nothing left for Escape to do.
  EXPECT_FALSE(f.key(KeyCode::Escape));
}

TEST(Multiselect, ExtraChipsFoldIntoACountThatOpensThePopup) {
  Fixture f(Multiselect(fruit(), {0, 1, 2, 4, 5}).with_max_chips(2));
  const std::vector<PlacedChip> chips = f.field().chip_layout(f.field().bounds());
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_EQ(chips[2].item, std::nullopt);
  EXPECT_EQ(chips[2].rect.width, 50);
  EXPECT_NE(f.h.dump().find("text \"+3\""), std::string::npos) << f.h.dump();
  // 45 px into the 50 px chip is within its last 16, where an item's chip has its cross. The count
  // chip has no item, so the press opens the list and reports nothing.
  f.h.press(chips[2].rect.x + 45, chips[2].rect.y + 10);
  EXPECT_TRUE(f.field().is_open());
  EXPECT_TRUE(f.reports.empty());
}

TEST(Multiselect, AChipCrossRemovesItsItemWithoutOpeningOrClosing) {
  Fixture f(Multiselect(fruit(), {1, 4}));
  const std::vector<PlacedChip> chips = f.field().chip_layout(f.field().bounds());
  // 4 px from the right edge is inside the 16 px cross zone.
  f.h.press(chips[0].rect.x + chips[0].rect.width - 4, chips[0].rect.y + 10);
  EXPECT_EQ(f.reports, (std::vector<Selection>{{4}}));
  EXPECT_FALSE(f.field().is_open());
}

TEST(Multiselect, ReopeningKeepsTheScrollAndClearsTheSearch) {
  Fixture f(Multiselect(fruit(), {}).with_searchable(true));
  f.h.press(50, 20);
  f.h.send({InputEvent::MouseWheel{-20, 0, {50, 150}}});
  f.type(U"e");
  // Typing set the scroll back to 0; this turn brings it to 20, the offset expected after
  // reopening.
  f.h.send({InputEvent::MouseWheel{-20, 0, {50, 150}}});
  f.h.press(50, 20);  // closing on the field keeps the search
  EXPECT_EQ(f.field().search_text(), "e");
  f.h.press(50, 20);
  EXPECT_EQ(f.field().search_text(), "");
  EXPECT_EQ(f.field().scroll_offset_px(), 20);
  // A disabled row is not toggled, a press outside closes.
  f.h.press(50, 44 + 40 + 3 * 36 + 10 - 20);
  // With 20 scrolled, the press fell 10 px into row 3, Cherry.
  EXPECT_TRUE(f.reports.empty());
  f.h.press(390, 590);
  EXPECT_FALSE(f.field().is_open());
  // Closing has to release the overlay region as well as clear the open flag.
  EXPECT_TRUE(f.h.tree.overlays().empty());
}

// A field whose selection lives in a signal, written back by its callback or not.
struct PageFixture {
  PageFixture(std::vector<input::DropdownItem> items, Selection first, bool writes_back, bool searchable = false)
      : selected(std::move(first)), h({.viewport = {400, 600}, .measurer = false}) {
    // The builder reads the signal, so a write-back builds a new Multiselect with equal items and
    // the new selection.
    h.mount(Column().child(containers::Reactive::of([this, items = std::move(items), writes_back, searchable] {
      return Multiselect(items, selected.get())
          .with_width({300, zss::LengthUnit::Px})
          .with_searchable(searchable)
          .with_on_change(Callback<Selection>([this, writes_back](Selection s) {
            // Copies first, because the line below may move the selection away.
            reports.push_back(s);
            if (writes_back) selected.set(std::move(s));
          }));
    })));
    h.frame();
  }
  // Looks the element up by name at the call, so no id is kept across rebuilds.
  MultiselectElement& field() { return h.element<MultiselectElement>("Multiselect"); }
  // Chip labels are the field's 11 px texts; the list's rows are larger.
  bool shows_chip(std::string_view label) const {
    std::istringstream lines(h.dump());
    // The closing quote and the space keep a label from matching a longer one that starts the same
    // way.
    const std::string start = fmt::format("text \"{}\" ", label);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(start) && line.find(" size=11") != std::string::npos) return true;
    }
    return false;
  }

  // Declared before h, as the mounted builder and callback use selected and reports and so must be
  // destroyed first.
  signal::Signal<Selection> selected;
  std::vector<Selection> reports;
  WidgetHarness h;
};

// Crosses two ways to toggle with a page that writes back or does not. From {1}, Banana's cross
// reports {} and Date's row reports {1, 4}; the field shows the result only once it is passed
// back.
TEST(Multiselect, WithoutAWriteBackAToggleKeepsTheLookAndWithOneItFollows) {
  for (const bool by_cross : {false, true}) {
    for (const bool page_writes_back : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (by_cross ? "a chip's cross" : "a row") << (page_writes_back ? ", written back" : ""));
      PageFixture f(fruit(), {1}, page_writes_back);
      if (by_cross) {
        const PlacedChip chip = f.field().chip_layout(f.field().bounds()).at(0);
        f.h.press(chip.rect.x + chip.rect.width - 4, chip.rect.y + 10);
      } else {
        f.h.press(50, 20);
        f.h.press(50, 44 + 4 * 36 + 10);  // Date
      }
      f.h.frame();
      const Selection reported = by_cross ? Selection{} : Selection{1, 4};
      EXPECT_EQ(f.reports, std::vector<Selection>{reported});
      EXPECT_EQ(f.field().selection(), page_writes_back ? reported : Selection{1});
      // A cross leaves the list closed, and a row press leaves it open.
      EXPECT_EQ(f.field().is_open(), !by_cross);
      EXPECT_EQ(f.shows_chip("Banana"), !(page_writes_back && by_cross)) << f.h.dump();
      EXPECT_EQ(f.shows_chip("Date"), page_writes_back && !by_cross) << f.h.dump();
    }
  }
}

// The query matches all twelve labels, so the list stays long enough to scroll. The write-back
// brings items equal to the old ones, so update_from must not filter again: that would set the
// scroll to 0 and drop the highlight.
TEST(Multiselect, AWriteBackWhileSearchingKeepsTheFilteredListWhereItWas) {
  std::vector<input::DropdownItem> many;
  for (int i = 0; i < 12; ++i) many.push_back({std::to_string(i), fmt::format("Item {}", i), {}, false});
  PageFixture f(std::move(many), {}, true, true);
  f.h.press(50, 20);
  for (const char32_t c : std::u32string_view(U"item")) f.h.send({InputEvent::CharInput{c}});
  f.h.send({InputEvent::MouseWheel{-100, 0, {50, 150}}});
  const float scroll = f.field().scroll_offset_px();
  ASSERT_GT(scroll, 0);
  f.h.move_to(50, 44 + 40 + 10);
  const auto highlighted = f.field().highlighted();
  ASSERT_TRUE(highlighted);
  f.h.press(50, 44 + 40 + 10);
  f.h.frame();
  ASSERT_EQ(f.reports.size(), 1u);
  EXPECT_EQ(f.field().selection(), f.reports[0]);
  EXPECT_EQ(f.field().search_text(), "item");
  EXPECT_EQ(f.field().scroll_offset_px(), scroll);
  EXPECT_EQ(f.field().highlighted(), highlighted);
}

TEST(Multiselect, AnUpdateRelaysOutOnlyWhenAFieldOfTheChipsOrTheWidthChanged) {
  const auto base = [](std::vector<input::DropdownItem> items = fruit()) {
    return Multiselect(std::move(items), {1}).with_width({300, zss::LengthUnit::Px});
  };
  std::vector<input::DropdownItem> disabled = fruit();
  disabled[0].disabled = true;
  std::vector<input::DropdownItem> renamed = fruit();
  // Item 1 is the selected one, so the label on its chip changes.
  renamed[1].label = "Bananas";
  struct Case {
    const char* change;
    Multiselect next;
    bool relayout;
  };
  // Fields are compared, not their effect: a limit of 1 asks for a layout although the single chip
  // stays as it was.
  const Case cases[] = {
      {"nothing", base(), false},
      {"the placeholder", base().with_placeholder("Pick"), false},
      {"searchable", base().with_searchable(true), false},
      {"an item disabled", base(disabled), false},
      {"the selection", Multiselect(fruit(), {1, 4}).with_width({300, zss::LengthUnit::Px}), true},
      {"a label", base(renamed), true},
      {"the width", Multiselect(fruit(), {1}).with_width({200, zss::LengthUnit::Px}), true},
      {"the chip limit", base().with_max_chips(1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    WidgetHarness h({.viewport = {400, 600}, .measurer = false});
    h.mount(Column().child(base()));
    h.frame();
    const auto id = h.find("Multiselect").value();
    // The flag has to be clear beforehand, or it could not be put down to the reconcile.
    ASSERT_FALSE(h.tree.element(id)->is_dirty(widget::DIRTY_LAYOUT));
    h.tree.reconcile(id, c.next);
    EXPECT_EQ(h.tree.element(id)->is_dirty(widget::DIRTY_LAYOUT), c.relayout);
  }
}

TEST(Multiselect, TheOpenListShowsChipsChecksAndTheSearchBar) {
  WidgetHarness h({.viewport = {340, 360}});
  h.mount(Column().child(Multiselect(fruit(), {1, 4}).with_searchable(true).with_width({300, zss::LengthUnit::Px})));
  h.frame();
  h.press(150, 20);
  // Puts the pointer on Banana's row, so its check box is sampled while the row is highlighted.
  h.move_to(150, 44 + 40 + 36 + 18);
  const auto image = testing::render_frame(h);
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = testing::write_png_if_asked(*image, "multiselect_open")) std::cout << "wrote " << *path << "\n";
  // A channel may be off by 8, so small rendering differences do not fail the test.
  const auto near = [](std::array<int, 4> p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8;
  };
  // Check boxes start 12 px from the popup's left edge, so x 15 lies inside one.
  const auto accent = testing::pixel_at(*image, 12 + 3, 44 + 40 + 36 + 10 + 3);  // Banana's check box
  EXPECT_TRUE(near(accent, 0x3b, 0x82, 0xf6)) << accent[0] << "," << accent[1] << "," << accent[2];
  EXPECT_TRUE(near(testing::pixel_at(*image, 14, 44 + 40 + 10 + 3), 0xff, 0xff, 0xff));  // Apple pie's: empty
}

// Three selected items with a limit of 1 paint an item's chip and the count chip, and the list
// holds checked and unchecked rows, so the five styled parts appear together.
TEST(Multiselect, ChipsChecksAndTheSearchBarTakeTheSheetsPartEntries) {
  WidgetHarness h({.sheet = "Multiselect { --chip-background: #ff0000; --more-chip-background: #00ff00; "
                            "--search-background: #0000ff; --check-background: #ffff00; --checked-background: #00ffff; }",
                   .viewport = {340, 360},
                   .measurer = false});
  h.mount(Column().child(
      Multiselect(fruit(), {1, 4, 5}).with_max_chips(1).with_searchable(true).with_width({300, zss::LengthUnit::Px})));
  h.frame();
  h.press(150, 20);
  h.frame();
  const std::string dump = h.dump();
  // The radius ties a colour to its part: 13 for chips, 6 for the search bar, 3 for check boxes.
  for (const char* colour : {"#ff0000ff r=13", "#00ff00ff r=13", "#0000ffff r=6", "#ffff00ff r=3", "#00ffffff r=3"}) {
    EXPECT_NE(dump.find(colour), std::string::npos) << colour << "\n" << dump;
  }
}

}  // namespace
}  // namespace qelt2::widgets::popup
