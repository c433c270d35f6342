/*
 * Drives the grid's element with synthetic events and checks three things: the element's own
 * state, the reports its callbacks leave in a log, and the text dump of what a frame paints. Rows
 * are 32 px high and the grid sits at the origin, so the tests compute press positions directly,
 * such as y 48 for the middle of the second row. Events change the element at once, while a new
 * frame is needed before the dump shows the result. Most tests send events straight to the grid's
 * node; a few go through the harness by position instead.
 */
#include "qelt2/widgets/property_grid/property_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qelt2/a11y/focus.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::property_grid {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

// Records what the grid reports. The callbacks capture this, so a Log has to stay where it was
// built: a copy's callbacks would still write into the first one.
struct Log {
  std::vector<std::pair<std::size_t, PropertyValue>> changes;
  std::vector<std::string> added;
  std::vector<std::pair<std::size_t, std::string>> removed;
  Callback<std::size_t, PropertyValue> on_change{[this](std::size_t i, PropertyValue v) { changes.emplace_back(i, v); }};
  Callback<std::string, PropertyValue> on_add{[this](std::string n, PropertyValue) { added.push_back(n); }};
  Callback<std::size_t, std::string> on_remove{[this](std::size_t i, std::string n) { removed.emplace_back(i, n); }};
};

// A grid with a 100 px name column at the top left of a 400 px wide column.
struct Fixture {
  // The grid is mounted inside a Column, so the id from mount is replaced by the node found by
  // type name. The frame comes first so that bounds exist before a test presses anything.
  explicit Fixture(std::vector<PropertyRow> rows, std::vector<std::string> suggestions = {}) {
    id = h.mount(Column(grid(std::move(rows), std::move(suggestions))));
    h.frame();
    id = h.find(PropertyGridElement::TYPE_NAME).value();
  }
  // Also builds replacement widgets for the reconcile test, with the same callbacks and layout, so
  // only the rows differ. The add row takes one more 32 px line after the last row: n rows make 32
  // × (n + 1) px of content.
  PropertyGrid grid(std::vector<PropertyRow> rows, std::vector<std::string> suggestions = {}) {
    return PropertyGrid(std::move(rows))
        .with_label_width(100)
        .with_width(LengthSpec::px(400))
        .with_add_row(true)
        .with_suggestions(std::move(suggestions))
        .with_on_change(log.on_change)
        .with_on_add(log.on_add)
        .with_on_remove(log.on_remove);
  }
  PropertyGridElement& element() { return h.element<PropertyGridElement>(id); }
  // Addresses the grid's node whatever position the event carries, which lets a test press far
  // outside the grid and see how the element answers. The result tells whether the event was
  // taken.
  bool deliver(InputEvent event) { return h.tree.deliver_event(id, std::move(event)); }
  bool key(KeyCode code) { return deliver({InputEvent::KeyDown{code}}); }
  // Sends one event per code point, as the edit receives characters and not UTF-8 bytes.
  void type(std::u32string_view text) {
    for (const char32_t ch : text) deliver({InputEvent::CharInput{ch}});
  }
  bool press(float x, float y) { return deliver({InputEvent::MouseDown{widget::MouseButtonKind::Left, {x, y}}}); }
  bool move(float x, float y) { return deliver({InputEvent::MouseMove{{x, y}}}); }
  // The middle of row i's value.
  bool press_value(std::size_t row) { return press(200, 32 * static_cast<float>(row) + 16); }

  // Declared before the harness so that it is destroyed after it: the mounted grid holds callbacks
  // that point into this log.
  Log log;
  WidgetHarness h{{.viewport = {400, 600}, .measurer = false}};
  NodeId id = 0;
};

TEST(PropertyGrid, MeasuresTheMinimumWidthAndRowsUpToFourHundredPixels) {
  WidgetHarness h({.viewport = {800, 600}, .measurer = false});
  // The first grid has no content and measures 0 px high; the second has only its add row, 32 px.
  // Neither sets a width, so both show the 300 px minimum in an 800 px viewport.
  h.mount(Column(PropertyGrid(), PropertyGrid().with_add_row(true)));
  h.frame();
  EXPECT_EQ(h.element<PropertyGridElement>("PropertyGrid", 0).bounds().width, 300);
  EXPECT_EQ(h.element<PropertyGridElement>("PropertyGrid", 0).bounds().height, 0);
  EXPECT_EQ(h.element<PropertyGridElement>("PropertyGrid", 1).bounds().height, 32);

  // Twenty rows need 640 px, so the height stops at 400 and the rest has to scroll.
  std::vector<PropertyRow> rows(20, {"name", TextValue{"v"}});
  WidgetHarness tall({.viewport = {500, 600}, .measurer = false});
  tall.mount(Column(PropertyGrid(rows).with_width(LengthSpec::px(500))));
  tall.frame();
  const auto& grid = tall.element<PropertyGridElement>("PropertyGrid");
  EXPECT_EQ(grid.bounds().height, 400);
  const std::string dump = tall.dump();
  // A 250 px thumb (400 × 400 / 640), and a 200 px name column (40 % of 500).
  EXPECT_NE(dump.find("rect 494,0 4x250 #37415133 r=2"), std::string::npos) << dump;
  EXPECT_NE(dump.find("rect 200,0 1x32"), std::string::npos);
  // The name at half opacity, the value at full.
  EXPECT_NE(dump.find("text \"name\" 12,9.5 180x14 #37415180"), std::string::npos);
  // The value is inset 8 px on both sides: it starts at 200 + 8 and is 500 - 208 - 8 = 284 wide.
  EXPECT_NE(dump.find("text \"v\" 208,9.5 284x14 #374151ff"), std::string::npos);
}

TEST(PropertyGrid, ASetNameColumnKeepsItsWidthInANarrowGrid) {
  // The style editor's grid in a 1024 px window: 180 px of names, the rest for values.
  WidgetHarness h({.viewport = {253, 600}, .measurer = false});
  // A 40 % column would be about 101 px here, so the divider at 180 shows that the set width wins.
  // The value gets what is left inside its 8 px insets: 253 - 188 - 8 = 57.
  h.mount(Column(PropertyGrid({{"name", TextValue{"v"}}}).with_label_width(180).with_width(LengthSpec::px(253))));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_NE(dump.find("rect 180,0 1x32"), std::string::npos) << dump;
  EXPECT_NE(dump.find("text \"name\" 12,9.5 160x14"), std::string::npos) << dump;
  EXPECT_NE(dump.find("text \"v\" 188,9.5 57x14"), std::string::npos) << dump;
}

TEST(PropertyGrid, TakesPartInTheFocusOrderSoThatTypedTextReachesItsEdits) {
  Fixture f({{"width", NumberValue{72}}});
  a11y::FocusOrder order;
  order.refresh(f.h.tree, *f.h.tree.root());
  // Only the grid is a stop in the order; the Column around it adds none.
  ASSERT_EQ(order.order.size(), 1u);
  EXPECT_EQ(order.order[0], f.id);
}

TEST(PropertyGrid, ANumberEditCommitsOnlyWhatReadsAsANumber) {
  Fixture f({{"size", NumberValue{12}}});
  EXPECT_TRUE(f.press_value(0));
  EXPECT_EQ(f.element().editing_row(), 0u);
  f.type(U"a");
  // Enter is taken even though "12a" does not read as a number: the edit stays open with its text,
  // and nothing is reported.
  EXPECT_TRUE(f.key(KeyCode::Enter));
  EXPECT_EQ(f.element().editing_row(), 0u);
  EXPECT_EQ(f.element().edit().text, "12a");
  EXPECT_TRUE(f.log.changes.empty());
  // The refused text can be corrected in place: "12a" loses its last character and becomes "12.5",
  // which then commits.
  f.key(KeyCode::Backspace);
  f.type(U".5");
  f.key(KeyCode::Enter);
  ASSERT_EQ(f.log.changes.size(), 1u);
  EXPECT_EQ(f.log.changes[0], (std::pair<std::size_t, PropertyValue>{0, NumberValue{12.5}}));
  EXPECT_EQ(f.element().editing_row(), std::nullopt);
  // No new widget was passed in, so the painted "12.5" comes from the element updating its own row
  // on commit.
  f.h.frame();
  EXPECT_NE(f.h.dump().find("\"12.5\""), std::string::npos);
}

TEST(PropertyGrid, BackspaceAndDeleteRemoveOneWholeCharacter) {
  // Characters of two, four, three and one bytes on either side of an "x".
  Fixture f({{"name", TextValue{"é😀€x€😀é"}}});
  f.press_value(0);
  // A press opens the edit with the cursor behind the last byte, here 2 + 4 + 3 + 1 + 3 + 4 + 2 =
  // 19.
  ASSERT_EQ(f.element().edit().cursor, f.element().edit().text.size());
  struct Step {
    KeyCode key;
    std::string_view text;
    std::size_t cursor;
  };
  // The cursor counts bytes, so each Backspace moves it by the length of the character removed: 19
  // to 17 for "é", to 13 for the emoji, to 10 for "€". Delete leaves it in place. Backspace at the
  // start and Delete at the end change nothing but are still taken.
  const Step steps[] = {
      {KeyCode::Backspace, "é😀€x€😀", 17}, {KeyCode::Backspace, "é😀€x€", 13}, {KeyCode::Backspace, "é😀€x", 10},
      {KeyCode::Home, "é😀€x", 0},         {KeyCode::Delete, "😀€x", 0},     {KeyCode::Delete, "€x", 0},
      {KeyCode::Delete, "x", 0},           {KeyCode::Backspace, "x", 0},      {KeyCode::End, "x", 1},
      {KeyCode::Delete, "x", 1},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(f.key(s.key));
    EXPECT_EQ(f.element().edit().text, s.text);
    EXPECT_EQ(f.element().edit().cursor, s.cursor) << s.text;
  }
  f.key(KeyCode::Enter);
  ASSERT_EQ(f.log.changes.size(), 1u);
  EXPECT_EQ(f.log.changes[0].second, PropertyValue(TextValue{"x"}));
}

TEST(PropertyGrid, EscapeDropsAnEditAndAPressOutsideCommitsWithoutTakingThePress) {
  Fixture f({{"name", TextValue{"a"}}});
  f.press_value(0);
  f.type(U"b");
  EXPECT_TRUE(f.key(KeyCode::Escape));
  EXPECT_TRUE(f.log.changes.empty());
  // The row must open with "a" again. Had Escape kept the "b", the commit below would report "abc"
  // and not "ac".
  f.press_value(0);
  f.type(U"c");
  // Control characters and Ctrl-held letters are not typed.
  f.deliver({InputEvent::CharInput{U'\x7f'}});
  // The grid with its add row ends at y 64, so this press lies below it. It commits the edit yet
  // returns false, leaving the press to whatever is there.
  EXPECT_FALSE(f.press(200, 500));
  ASSERT_EQ(f.log.changes.size(), 1u);
  EXPECT_EQ(f.log.changes[0].second, PropertyValue(TextValue{"ac"}));
}

TEST(PropertyGrid, PressesToggleBooleansAndStepChoices) {
  // The choice starts on its last option, so one step wraps from index 2 to 0. The choice without
  // options has nothing to step to: its press is taken, but only two changes are logged.
  Fixture f({{"on", BoolValue{false}}, {"pick", ChoiceValue{{"a", "b", "c"}, 2}}, {"none", ChoiceValue{}}});
  f.press_value(0);
  f.press_value(1);
  EXPECT_TRUE(f.press_value(2));
  ASSERT_EQ(f.log.changes.size(), 2u);
  EXPECT_EQ(f.log.changes[0].second, PropertyValue(BoolValue{true}));
  EXPECT_EQ(f.log.changes[1].second, PropertyValue(ChoiceValue{{"a", "b", "c"}, 0}));
  f.h.frame();
  const std::string dump = f.h.dump();
  EXPECT_NE(dump.find("text \"\u2713\""), std::string::npos);
  EXPECT_NE(dump.find("text \"a\" 108,"), std::string::npos) << dump;
}

TEST(PropertyGrid, SuggestionsLeaveOutTakenNamesInAnyCase) {
  Fixture f({{"Background", TextValue{}}}, {"background", "background-color", "border"});
  const float add_row = 32 + 16;
  EXPECT_TRUE(f.press(20, add_row));
  EXPECT_TRUE(f.element().add_focused());
  f.type(U"b");
  // The results are indexes into the suggestion list, not names. Index 0, "background", is left
  // out because the row "Background" already has that name in another case.
  EXPECT_EQ(f.element().filtered(), (std::vector<std::size_t>{1, 2}));
  // An empty field closes the list, so suggestions show only once something is typed.
  f.key(KeyCode::Backspace);
  EXPECT_FALSE(f.element().suggestions_open());
  f.type(U"BACK");
  EXPECT_EQ(f.element().filtered(), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(f.element().suggestions_open());
  // Down highlights the first, Up stays there, Enter adds it and closes the field.
  f.key(KeyCode::Down);
  f.key(KeyCode::Up);
  EXPECT_EQ(f.element().highlighted(), 0u);
  f.key(KeyCode::Enter);
  EXPECT_EQ(f.log.added, (std::vector<std::string>{"background-color"}));
  EXPECT_FALSE(f.element().add_focused());
  // The grid appends the new row itself, with an empty text value, besides reporting the name.
  EXPECT_EQ(f.element().rows().back(), (PropertyRow{"background-color", TextValue{}}));
}

// The suggestions open below the add row, outside the grid, as a pop-up the press reaches.
TEST(PropertyGrid, ALeftPressOnASuggestionAddsThatOne) {
  Fixture f({{"a", TextValue{}}}, {"background", "border"});
  f.press(20, 32 + 16);
  f.type(U"b");
  ASSERT_TRUE(f.element().suggestions_open());
  // The row and the add row end at y 64. Suggestions are 28 px high, so the middle of the second
  // is 64 + 28 + 14 = 106.
  const Point second{200, 64 + 28 + 14};
  // A right press neither adds a name nor closes the list, as the left press at the same point
  // still finds "border" there.
  f.deliver({InputEvent::MouseDown{widget::MouseButtonKind::Right, second}});
  EXPECT_TRUE(f.log.added.empty());
  EXPECT_TRUE(f.press(second.x, second.y));
  EXPECT_EQ(f.log.added, (std::vector<std::string>{"border"}));
  EXPECT_FALSE(f.element().suggestions_open());
}

TEST(PropertyGrid, ATypedNameIsAddedWithoutItsSpaces) {
  Fixture f({});
  // Without rows the add row is the first line, so its middle is at y 16.
  f.press(20, 16);
  f.type(U"  gap ");
  f.key(KeyCode::Enter);
  EXPECT_EQ(f.log.added, (std::vector<std::string>{"gap"}));
  EXPECT_EQ(f.element().rows(), (std::vector<PropertyRow>{{"gap", TextValue{}}}));
}

TEST(PropertyGrid, TheColourEditorStartsFromTheBytesAndAppliesOpaqueColours) {
  Fixture f({{"fill", ColorValue{1, 0.5f, 0, 1}}});
  EXPECT_TRUE(f.press_value(0));
  ASSERT_EQ(f.element().color_row(), 0u);
  // Green 0.5 is 127.5 as a byte and rounds to 128, giving hue 60 × 128 / 255 = 30.12. The
  // truncated 127 used for the text would give 29.88 and fail here.
  EXPECT_NEAR(f.element().hsv().hue, 30.12f, 0.01f);
  EXPECT_EQ(f.element().hsv().saturation, 1);
  EXPECT_EQ(f.element().hsv().value, 1);
  // The hue strip starts at (100 + 12 + 148, 32 + 2 + 12); dragging below it gives hue 360.
  EXPECT_TRUE(f.press(268, 100));
  // The drag goes on outside the strip and the hue is clamped at its end. Hue 360 is the same red
  // as hue 0, hence the reported 1, 0, 0.
  EXPECT_TRUE(f.move(268, 400));
  EXPECT_EQ(f.element().hsv().hue, 360);
  EXPECT_EQ(f.log.changes.back().second, PropertyValue(ColorValue{1, 0, 0, 1}));
  EXPECT_TRUE(f.deliver({InputEvent::MouseUp{widget::MouseButtonKind::Left, {268, 400}}}));
  // A press outside the popup closes it.
  f.press(20, 500);
  EXPECT_EQ(f.element().color_row(), std::nullopt);
}

TEST(PropertyGrid, RemovingARowShiftsOrClosesWhatReferredToTheRowsBelow) {
  Fixture f({{"a", TextValue{}}, {"b", ColorValue{}}, {"c", TextValue{"x"}}});
  f.press_value(1);
  ASSERT_EQ(f.element().color_row(), 1u);
  // Row 0's remove button, at its right end.
  f.move(380, 16);
  EXPECT_TRUE(f.press(388, 16));
  EXPECT_EQ(f.log.removed, (std::vector<std::pair<std::size_t, std::string>>{{0, "a"}}));
  // The editor was open on row 1, "b", which became row 0 when "a" went away.
  EXPECT_EQ(f.element().color_row(), 0u);
  // The editor's colour goes to the row it was opened on.
  f.press(100 + 12 + 70, 32 + 2 + 12 + 70);
  EXPECT_EQ(f.log.changes.back().first, 0u);
  f.press(20, 500);

  // An edit below the removed row follows its row up; removing the edited row ends it.
  f.press_value(1);
  ASSERT_EQ(f.element().editing_row(), 1u);
  f.move(380, 16);
  f.press(388, 16);
  EXPECT_EQ(f.element().editing_row(), 0u);
  EXPECT_EQ(f.element().rows(), (std::vector<PropertyRow>{{"c", TextValue{"x"}}}));
  f.move(380, 16);
  f.press(388, 16);
  EXPECT_EQ(f.element().editing_row(), std::nullopt);
  EXPECT_TRUE(f.element().rows().empty());
}

TEST(PropertyGrid, RowsReplacedUnderAnOpenEditorCloseIt) {
  Fixture f({{"a", ColorValue{}}, {"b", TextValue{}}});
  f.press_value(0);
  // Row 0 is now a text named "b", so the colour editor has lost the row it was opened on and
  // closes.
  f.h.tree.reconcile(f.id, f.grid({{"b", TextValue{}}}));
  EXPECT_EQ(f.element().color_row(), std::nullopt);
  f.press_value(0);
  EXPECT_EQ(f.element().editing_row(), 0u);
  // Here the name and the kind stay the same and only the value differs, so the edit remains open.
  // Neither replacement reports a change.
  f.h.tree.reconcile(f.id, f.grid({{"b", TextValue{"new"}}}));
  EXPECT_EQ(f.element().editing_row(), 0u);
  EXPECT_TRUE(f.log.changes.empty());
}

TEST(PropertyGrid, TheWheelScrollsOnlyContentThatOverflows) {
  std::vector<PropertyRow> rows(20, {"name", TextValue{"v"}});
  Fixture f(rows);
  const auto wheel = [&](float delta) {
    return f.deliver({InputEvent::MouseWheel{.delta = delta, .position = {50, 50}}});
  };
  // A positive delta scrolls up. At the top there is nowhere to go, so the event is not taken; the
  // same holds for scrolling down at the end, below.
  EXPECT_FALSE(wheel(10));
  EXPECT_TRUE(wheel(-1000));
  // Content is twenty rows and the add row, 672 px, so the scroll is clamped to 672 - 400 = 272.
  EXPECT_EQ(f.element().scroll(), 21 * 32 - 400);
  EXPECT_FALSE(wheel(-10));

  Fixture small({{"a", TextValue{}}});
  EXPECT_FALSE(small.deliver({InputEvent::MouseWheel{.delta = -10, .position = {50, 10}}}));
}

// Twenty rows and the add row, 672 px in a 400 px grid: a 238 px thumb at x 394..398.
TEST(PropertyGrid, TheThinThumbOnlyShowsTheScrollAndOnlyTheWheelMovesIt) {
  Fixture f(std::vector<PropertyRow>(20, {"name", TextValue{"v"}}));
  f.h.frame();
  constexpr std::string_view kThumb = "4x238.09525 #37415133 r=2";
  // The thumb's height is 400 × 400 / 672 = 238.095.
  EXPECT_NE(f.h.dump().find("rect 394,0 " + std::string(kThumb)), std::string::npos) << f.h.dump();
  f.h.move_to(396, 100);
  f.h.press(396, 100);  // a press on the thumb is a press on row 3's value
  f.h.move_to(396, 300);
  f.h.release(396, 300);
  EXPECT_EQ(f.element().scroll(), 0);
  EXPECT_EQ(f.element().editing_row(), 3u);
  f.h.frame();
  EXPECT_NE(f.h.dump().find("rect 394,0 " + std::string(kThumb)), std::string::npos) << f.h.dump();
  EXPECT_TRUE(f.h.send({InputEvent::MouseWheel{.delta = -136, .position = {50, 50}}}));
  EXPECT_EQ(f.element().scroll(), 136);
  f.h.frame();
  // The thumb's offset scales like its height: 136 × 400 / 672 = 80.95.
  EXPECT_NE(f.h.dump().find("rect 394,80.95"), std::string::npos) << f.h.dump();
  // The scroll jumps to its new place; no animation is left running after it.
  EXPECT_TRUE(f.h.tree.animating().empty());
}

TEST(PropertyGrid, CtrlHeldLettersAreNotTyped) {
  Fixture f({{"name", TextValue{}}});
  f.press_value(0);
  // Calls the element directly, since the context has to carry the Ctrl modifier, which the
  // fixture's deliver does not set.
  widget::EventCtx ctx;
  ctx.modifiers.ctrl = true;
  EXPECT_FALSE(f.element().handle_event({InputEvent::CharInput{U'a'}}, ctx));
  EXPECT_EQ(f.element().edit().text, "");
}

TEST(PropertyGrid, ChecksAndEditorsTakeTheSheetsPartEntries) {
  WidgetHarness h({.sheet = "PropertyGrid { --check-background: #ff0000; --checked-background: #00ff00; "
                            "--editor-border-color: #0000ff; }",
                   .viewport = {400, 600},
                   .measurer = false});
  h.mount(Column(PropertyGrid({{"on", BoolValue{true}}, {"off", BoolValue{false}}, {"name", TextValue{"v"}}})
                     .with_label_width(100)
                     .with_width(LengthSpec::px(400))));
  h.frame();
  // Opens the edit on the third row, as the editor's border is painted only for an open edit. The
  // two boolean rows above supply one checked and one unchecked box.
  h.press(200, 32 * 2 + 16);
  h.frame();
  const std::string dump = h.dump();
  EXPECT_NE(dump.find("16x16 #00ff00ff r=3 border="), std::string::npos) << dump;
  EXPECT_NE(dump.find("16x16 #ff0000ff r=3 border="), std::string::npos) << dump;
  EXPECT_NE(dump.find("r=4 border=#0000ffff/2"), std::string::npos) << dump;
}

}  // namespace
}  // namespace qelt2::widgets::property_grid
