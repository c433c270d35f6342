/*
 * Drives the colour picker through a widget harness and checks its colour, hex text, popup and
 * change reports. Several tests start from an Open, which mounts a picker, lays it out and presses
 * its field; the presses that follow use fixed window coordinates and so depend on the popup's
 * layout. Reports land in a Changes log through the picker's callback, and the log's size shows
 * how many events counted as a change. Characters and keys bypass the window and are delivered
 * straight to the picker's node.
 */
#include "qelt2/widgets/pickers/color_picker.h"

#include <gtest/gtest.h>

#include <vector>

#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::pickers {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;

// The callback captures this object's address, so a copy would still log into the object it was
// copied from.
struct Changes {
  std::vector<PickerColor> log;
  Callback<PickerColor> on_change{[this](PickerColor c) { log.push_back(c); }};
};

// A picker at the top of a 400 × 500 window, opened: the popup's top is at 44, its square
// spans (16, 60)-(216, 260), the hue bar x 228-248, the slider rows start at 266, 292, 318.
struct Open {
  explicit Open(PickerColor color) : h({.viewport = {400, 500}}) {
    h.mount(Column(ColorPicker(color).with_on_change(c.on_change)));
    h.frame();
    h.press(20, 20);
  }
  ColorPickerElement& picker() { return h.element<ColorPickerElement>("ColorPicker"); }
  bool type(char32_t ch) { return h.tree.deliver_event(*h.find("ColorPicker"), {InputEvent::CharInput{ch}}); }
  bool key(widget::KeyCode code) {
    return h.tree.deliver_event(*h.find("ColorPicker"), {InputEvent::KeyDown{code}});
  }

  // Declared before the harness, so the log exists before the callback is handed out and outlives
  // the mounted picker.
  Changes c;
  WidgetHarness h;
};

TEST(ColorPicker, ParseHexIsOfferedOnTheWidget) {
  EXPECT_EQ(ColorPicker::parse_hex("#FF8000"), (PickerColor{255, 128, 0, 255}));
  EXPECT_EQ(ColorPicker::parse_hex("#FFF"), std::nullopt);
}

TEST(ColorPicker, TheFieldShowsTheSwatchAndTheSixDigitForm) {
  WidgetHarness h;
  h.mount(Column(ColorPicker({0x80, 0x80, 0x80, 0x80})));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_NE(dump.find("rect 8,8 24x24 #80808080 r=4"), std::string::npos) << dump;
  EXPECT_NE(dump.find("text \"#808080\" 40,13 208x16"), std::string::npos) << dump;
  EXPECT_EQ(h.element<ColorPickerElement>("ColorPicker").bounds(), (Rect{0, 0, 260, 40}));
}

TEST(ColorPicker, SlidersKeepTheAlphaAndAGreySetsHueAndSaturationToZero) {
  Open o({200, 100, 50, 77});
  // Red to 0 at the track's left end, green and blue to 0 likewise.
  o.h.press(36, 276);
  // 20 lies left of the track's start at 36, so a position before the track counts as 0 too.
  o.h.press(20, 302);
  o.h.press(36, 328);
  EXPECT_EQ(o.picker().color(), (PickerColor{0, 0, 0, 77}));
  o.h.press(36 + 86, 276);
  o.h.press(36 + 86, 302);
  o.h.press(36 + 86, 328);
  EXPECT_EQ(o.picker().color(), (PickerColor{128, 128, 128, 77}));
  EXPECT_EQ(o.picker().hex_text(), "#808080");
  // Three equal channels have no hue or saturation of their own, so both read 0.
  EXPECT_EQ(o.picker().hsv().hue, 0);
  EXPECT_EQ(o.picker().hsv().saturation, 0);
  EXPECT_EQ(o.c.log.size(), 6u);
  // The square then starts from hue 0 (red) and makes the colour opaque.
  EXPECT_TRUE(o.h.press(216 - 1, 60));
  o.h.release(216 - 1, 60);
  const PickerColor red = o.picker().color();
  EXPECT_EQ(red.a, 255);
  EXPECT_EQ(red.r, 255);
  // The press is one unit inside the right edge: saturation (215 - 16) / 200 = 0.995 leaves 255 ×
  // 0.005, about 1.3, in green and blue.
  EXPECT_LE(red.g, 2);
  EXPECT_LE(red.b, 2);
}

TEST(ColorPicker, ADragThatLeavesTheSquareKeepsUpdatingClampedUntilTheRelease) {
  Open o({10, 20, 30, 255});
  // Saturation is (116 - 16) / 200 = 0.5; value falls from top to bottom, so it is 1 - (160 - 60)
  // / 200 = 0.5.
  o.h.press(116, 160);
  EXPECT_NEAR(o.picker().hsv().saturation, 0.5f, 0.001f);
  EXPECT_NEAR(o.picker().hsv().value, 0.5f, 0.001f);
  EXPECT_TRUE(o.h.move_to(390, -50));
  EXPECT_EQ(o.picker().hsv().saturation, 1);
  EXPECT_EQ(o.picker().hsv().value, 1);
  EXPECT_TRUE(o.h.release(390, -50));
  // This is the square's bottom left corner, which would give saturation 0 if the drag were still
  // on. The two reports come from the press and the first move.
  o.h.move_to(16, 260);
  EXPECT_EQ(o.picker().hsv().saturation, 1);
  EXPECT_EQ(o.c.log.size(), 2u);
}

TEST(ColorPicker, TheHueBarSetsTheHueFromTopToBottom) {
  Open o({255, 0, 0, 128});
  // (160 - 60) / 200 of the bar's height is half of 360 degrees.
  o.h.press(238, 160);
  EXPECT_NEAR(o.picker().hsv().hue, 180, 0.01f);
  EXPECT_EQ(o.picker().color(), (PickerColor{0, 255, 255, 255}));
  EXPECT_EQ(o.picker().hex_text(), "#00FFFF");
  // Below the bar the hue is clamped to 360 and not wrapped to 0, though both give the same red.
  o.h.move_to(238, 400);
  EXPECT_EQ(o.picker().hsv().hue, 360);
  EXPECT_EQ(o.picker().color(), (PickerColor{255, 0, 0, 255}));
}

TEST(ColorPicker, TypingAHexTextTakesTheColourOnTheLastDigit) {
  Open o({1, 2, 3, 40});
  // The text starts as "#010203", so six erasures leave the "#", which has to stay.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(o.type(U'\b'));
  EXPECT_EQ(o.picker().hex_text(), "#");
  EXPECT_FALSE(o.type(U'\b'));  // one byte cannot be erased
  for (const char32_t ch : std::u32string_view(U"1E90F")) EXPECT_TRUE(o.type(ch));
  EXPECT_TRUE(o.c.log.empty());
  EXPECT_EQ(o.picker().color(), (PickerColor{1, 2, 3, 40}));
  EXPECT_TRUE(o.type(U'F'));
  // 1E, 90 and FF are 30, 144 and 255; a completed text also makes the colour opaque, replacing
  // alpha 40.
  EXPECT_EQ(o.picker().color(), (PickerColor{30, 144, 255, 255}));
  EXPECT_EQ(o.c.log, (std::vector<PickerColor>{{30, 144, 255, 255}}));
  EXPECT_FALSE(o.type(U'0'));  // seven bytes are the most
  EXPECT_FALSE(o.type(U'x'));
  // Backspace arrives from the window as a key.
  EXPECT_TRUE(o.key(widget::KeyCode::Backspace));
  EXPECT_EQ(o.picker().hex_text(), "#1E90F");
}

TEST(ColorPicker, CharactersAreRefusedWhileClosed) {
  WidgetHarness h;
  h.mount(Column(ColorPicker()));
  h.frame();
  EXPECT_FALSE(h.tree.deliver_event(*h.find("ColorPicker"), {InputEvent::CharInput{U'1'}}));
}

TEST(ColorPicker, APressOutsideThePopupClosesItAndInsideChangesNothing) {
  Open o({1, 2, 3, 255});
  EXPECT_TRUE(o.h.press(250, 420));  // inside the popup, on no control
  EXPECT_TRUE(o.picker().is_open());
  o.h.press(390, 480);
  EXPECT_FALSE(o.picker().is_open());
  EXPECT_TRUE(o.h.tree.overlays().empty());
  EXPECT_TRUE(o.c.log.empty());
  EXPECT_FALSE(o.h.press(390, 480));
}

TEST(ColorPicker, AChildServesAsTheTriggerAndFillsThePicker) {
  WidgetHarness h({.viewport = {400, 500}});
  // Mounted without a Column, the picker takes the whole 400 × 500 viewport, so its popup starts 4
  // below the bottom edge, at 504.
  h.mount(ColorPicker({9, 9, 9, 255}).with_child(basic::Text("Colour")));
  h.frame();
  auto& picker = h.element<ColorPickerElement>("ColorPicker");
  const Rect b = picker.bounds();
  EXPECT_EQ(h.dump().find("#090909"), std::string::npos) << h.dump();
  EXPECT_TRUE(h.press(b.x + 4, b.y + 4));
  EXPECT_TRUE(picker.is_open());
  EXPECT_EQ(b, (Rect{0, 0, 400, 500}));
  EXPECT_EQ(picker.popup_rect().y, 504);
}

TEST(ColorPicker, TheHexFieldTakesTheSheetsPartEntries) {
  WidgetHarness h({.sheet = "ColorPicker { --hex-background: #ff0000; --hex-border-width: 3; --hex-radius: 5; }",
                   .viewport = {400, 500}});
  h.mount(Column(ColorPicker({10, 20, 30, 255})));
  h.frame();
  h.press(20, 20);
  // The press opened the popup, and another frame has to paint it before the dump can show the hex
  // field.
  h.frame();
  EXPECT_NE(h.dump().find("192x28 #ff0000ff r=5 border="), std::string::npos) << h.dump();
  EXPECT_NE(h.dump().find("/3\n"), std::string::npos) << h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::pickers
