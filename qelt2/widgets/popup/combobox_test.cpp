/*
 * Mounts a combobox above a button and checks its text, filtered rows, highlight, list position
 * and reported changes after presses, keys and typed characters. Events sent by key and type go
 * straight to the combobox's node, but the element ignores them unless it has the focus, so a test
 * first presses the box or delivers FocusGained. Expected positions rest on a box 40 high, a gap
 * of 4 and rows of 36.
 */
#include "qelt2/widgets/popup/combobox.h"

#include <gtest/gtest.h>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::popup {
namespace {

using containers::Column;
using containers::LengthSpec;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

// Only Gamma contains an m, and beta is the disabled option.
std::vector<input::DropdownItem> greek() {
  return {{"a", "Alpha", {}, false}, {"b", "beta", {}, true}, {"g", "Gamma", {}, false}};
}

std::vector<input::DropdownItem> numbered(int count) {
  std::vector<input::DropdownItem> out;
  for (int i = 0; i < count; ++i) out.push_back({std::to_string(i), "Option " + std::to_string(i), {}, false});
  return out;
}

// A combobox `top` pixels down a column, over a wider button that counts its clicks.
struct Fixture {
  // The button is 300 wide and the combobox 200, which leaves a strip of button beside the open
  // list.
  Fixture(std::vector<input::DropdownItem> items, float top = 0, widget::tree::layout::Size viewport = {400, 800})
      : h({.sheet = "Button { width: 300px; height: 100px; }", .viewport = viewport, .measurer = false}) {
    h.mount(Column()
                .child(Column().with_height(LengthSpec::px(top)))
                .child(Combobox(std::move(items), "").with_width({200, zss::LengthUnit::Px}).with_on_change(on_change))
                .child(input::Button("Below").with_on_click(Callback<>([this] { ++clicks; }))));
    h.frame();
    id = h.find("Combobox").value();
  }
  ComboboxElement& box() { return h.element<ComboboxElement>(id); }
  bool key(KeyCode code) { return h.tree.deliver_event(id, {InputEvent::KeyDown{code}}); }
  bool type(char32_t c) { return h.tree.deliver_event(id, {InputEvent::CharInput{c}}); }

  std::vector<std::string> changes;
  // Captures the fixture's address, so a fixture must not be copied or moved. It is declared
  // before the harness and so outlives the mounted widgets that call it.
  Callback<std::string> on_change{[this](std::string text) { changes.push_back(std::move(text)); }};
  WidgetHarness h;
  NodeId id = 0;
  int clicks = 0;
};

TEST(Combobox, TypingFiltersOpensAndTheHighlightedOptionIsTaken) {
  Fixture f(greek());
  f.h.press(50, 20);
  ASSERT_TRUE(f.box().is_focused());
  EXPECT_EQ(f.box().filtered(), (std::vector<std::size_t>{0, 1, 2}));
  f.key(KeyCode::Escape);
  EXPECT_FALSE(f.box().is_focused());
  // Escape took the focus away, and without it the typed character would be ignored.
  f.h.tree.deliver_event(f.id, {InputEvent::FocusGained{}});
  EXPECT_TRUE(f.type('m'));
  EXPECT_TRUE(f.box().is_open());
  // This 2 is an index into the items, while the highlight of 0 below is a position among the
  // shown rows; both mean Gamma.
  EXPECT_EQ(f.box().filtered(), (std::vector<std::size_t>{2}));
  EXPECT_TRUE(f.key(KeyCode::Up));  // nothing highlighted: stays so
  EXPECT_EQ(f.box().highlighted(), std::nullopt);
  f.key(KeyCode::Down);
  f.key(KeyCode::Down);  // the last shown row stays
  EXPECT_EQ(f.box().highlighted(), 0u);
  // No label contains "mx", so the list is empty until Backspace brings "m" and its one row back.
  f.type('x');
  EXPECT_EQ(f.box().highlighted(), std::nullopt);
  f.key(KeyCode::Backspace);
  f.key(KeyCode::Down);
  EXPECT_TRUE(f.key(KeyCode::Enter));
  EXPECT_EQ(f.box().text(), "Gamma");
  EXPECT_EQ(f.box().caret(), 5u);
  EXPECT_FALSE(f.box().is_open());
  EXPECT_TRUE(f.h.tree.overlays().empty());
  // Each edit is reported once, and the chosen label comes last as a change of its own.
  EXPECT_EQ(f.changes, (std::vector<std::string>{"m", "mx", "m", "Gamma"}));
}

TEST(Combobox, EnterOnADisabledOptionClosesWithoutChangingTheText) {
  Fixture f(greek());
  f.h.press(50, 20);
  f.key(KeyCode::Down);
  // The second Down stops on beta: the arrow keys do not skip disabled options.
  f.key(KeyCode::Down);
  EXPECT_EQ(f.box().highlighted(), 1u);
  f.key(KeyCode::Enter);
  EXPECT_FALSE(f.box().is_open());
  EXPECT_EQ(f.box().text(), "");
  EXPECT_TRUE(f.changes.empty());
}

TEST(Combobox, ListHeightAndWheelLimitFollowTheShownRows) {
  Fixture three(greek());
  three.h.press(50, 20);
  // The list starts at 40 + 4 = 44 and is 3 × 36 = 108 high.
  EXPECT_EQ(three.box().list_rect(), (Rect{0, 44, 200, 108}));

  Fixture ten(numbered(10));
  ten.h.press(50, 20);
  EXPECT_EQ(ten.box().list_rect().height, 200);
  EXPECT_TRUE(ten.h.send({InputEvent::MouseWheel{-1000, 0, {50, 100}}}));
  // Ten rows need 360 pixels and the list shows 200, so a far larger wheel turn stops at 160.
  EXPECT_EQ(ten.box().scroll_offset_px(), 160);
  ten.h.move_to(50, 44 + 5);
  // 5 pixels below the list's top plus 160 scrolled is 165, which falls in row 4.
  EXPECT_EQ(ten.box().highlighted(), 4u);
  ten.h.press(50, 44 + 5);
  EXPECT_EQ(ten.box().text(), "Option 4");
}

TEST(Combobox, OpensAboveWhenOnlyAboveHasRoom) {
  Fixture low(numbered(10), 700);
  low.h.press(50, 720);
  EXPECT_TRUE(low.box().opens_above());
  // Below, the list would end at 700 + 40 + 4 + 200 = 944, past the window's 800. Above, it starts
  // at 700 - 4 - 200 = 496.
  EXPECT_EQ(low.box().list_rect().y, 496);
  Fixture high(numbered(10), 100);
  high.h.press(50, 120);
  EXPECT_FALSE(high.box().opens_above());
  EXPECT_EQ(high.box().list_rect().y, 144);
}

TEST(Combobox, APressOutsideTheOpenListClosesUnfocusesAndReachesTheWidgetBelow) {
  Fixture f(greek());
  f.h.press(50, 20);
  // Beside the list, on the button.
  f.h.press(250, 60);
  f.h.release(250, 60);
  EXPECT_FALSE(f.box().is_open());
  EXPECT_FALSE(f.box().is_focused());
  EXPECT_TRUE(f.h.tree.overlays().empty());
  EXPECT_EQ(f.clicks, 1);
}

TEST(Combobox, APercentWidthIsOfTheSpaceInMeasureAndOfAThousandInTheRequest) {
  ComboboxElement box{Combobox({}, "").with_width({50, zss::LengthUnit::Percent})};
  EXPECT_EQ(box.measure({300, 100, 0, 300, 0, 100}), (widget::Element::Size{150, 40}));
  // The request is 500 although 300 is offered, since the available width plays no part in it.
  EXPECT_EQ(box.size_request(300, 100), (widget::tree::layout::SizeRequest{500, 40}));
}

TEST(Combobox, CaretKeysStepOverWholeCharacters) {
  Fixture f(greek());
  f.h.tree.deliver_event(f.id, {InputEvent::FocusGained{}});
  f.type(U'é');
  f.type(U'a');
  // The caret counts bytes: é takes two and a takes one. Left then goes from 3 to 2 to 0, never
  // into the middle of é.
  EXPECT_EQ(f.box().caret(), 3u);
  f.key(KeyCode::Left);
  f.key(KeyCode::Left);
  EXPECT_EQ(f.box().caret(), 0u);
  EXPECT_TRUE(f.key(KeyCode::Backspace));  // at the start: nothing
  f.key(KeyCode::Right);
  EXPECT_EQ(f.box().caret(), 2u);
  f.key(KeyCode::Backspace);
  EXPECT_EQ(f.box().text(), "a");
  EXPECT_EQ(f.box().caret(), 0u);
}

}  // namespace
}  // namespace qelt2::widgets::popup
