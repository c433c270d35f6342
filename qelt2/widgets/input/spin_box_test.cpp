/*
 * Drives the spin box through a widget harness with synthetic presses, keys and characters, and
 * checks both its value and the list of reported changes. Most tests mount one box in a column,
 * run a frame so that it has bounds, and then press at fixed points inside a box 140 wide. Time
 * passes only through explicit tick calls, which makes the repeat steps exact. The measuring test
 * works on bare elements without a harness.
 */
#include "qelt2/widgets/input/spin_box.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::input {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;
using namespace std::chrono_literals;

// Records what the callback reports, in order. The callback holds a pointer to this object, so it
// must stay in place and outlive the box that uses it; the tests declare it before the harness.
struct Changes {
  std::vector<double> log;
  Callback<double> on_change{[this](double v) { log.push_back(v); }};
};

// 140 wide: minus 0..28, number 34..106, plus 112..140.
SpinBox spin(Changes& c, double value, double min = 1, double max = 100) {
  return SpinBox(value, min, max, 1).with_width({SpinWidth::Kind::Pixels, 140}).with_on_change(c.on_change);
}

// Delivers straight to the nth spin box without moving the focus, so a test that needs a focused
// box must send FocusGained itself.
bool key(WidgetHarness& h, KeyCode code, std::size_t nth = 0) {
  return h.tree.deliver_event(h.find("SpinBox", nth).value(), {InputEvent::KeyDown{code}});
}
bool type(WidgetHarness& h, char32_t ch) {
  return h.tree.deliver_event(h.find("SpinBox").value(), {InputEvent::CharInput{ch}});
}

TEST(SpinBox, HoldingAButtonStepsAtOnceAfterFourTenthsThenEveryEightyMilliseconds) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Column(spin(c, 10, 1)));
  h.frame();
  auto& box = h.element<SpinBoxElement>("SpinBox");
  EXPECT_TRUE(h.press(10, 20));
  EXPECT_EQ(box.value(), 9);
  // One millisecond short of the first wait; the next tick completes exactly 400 ms and must step.
  box.tick(399ms);
  EXPECT_EQ(box.value(), 9);
  box.tick(1ms);
  EXPECT_EQ(box.value(), 8);
  box.tick(79ms);
  EXPECT_EQ(box.value(), 8);
  box.tick(1ms);
  EXPECT_EQ(box.value(), 7);
  // 400 / 80 = 5 steps, from 7 down to 2, in a single tick.
  box.tick(400ms);  // five more steps
  EXPECT_EQ(box.value(), 2);
  // Ten steps are due: the first reaches 1 and the other nine are clamped to the same value, so
  // the log ends with a single 1.
  box.tick(800ms);  // stops at the minimum, reporting nothing more
  EXPECT_EQ(box.value(), 1);
  EXPECT_TRUE(h.release(10, 20));
  EXPECT_FALSE(box.is_animating());
  EXPECT_EQ(c.log, (std::vector<double>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(SpinBox, EscapeEndsAHeldButtonAndItsReleaseIsLeftToOthers) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Column(spin(c, 10, 1)));
  h.frame();
  auto& box = h.element<SpinBoxElement>("SpinBox");
  // Only the left button steps, so a right press on the minus button is not handled.
  EXPECT_FALSE(h.send({InputEvent::MouseDown{widget::MouseButtonKind::Right, {10, 20}}}));
  EXPECT_TRUE(h.press(130, 20));
  EXPECT_TRUE(key(h, KeyCode::Escape));
  EXPECT_FALSE(box.is_animating());
  // Long enough for several steps if the hold were still active.
  box.tick(800ms);
  // Escape has already ended the press, so the release finds nothing held.
  EXPECT_FALSE(h.release(130, 20));
  EXPECT_EQ(c.log, (std::vector<double>{11}));
}

TEST(SpinBox, PlusAtTheMaximumChangesNothing) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Column(spin(c, 100)));
  h.frame();
  // The step to 101 is clamped back to 100. The press still counts as handled although nothing is
  // reported.
  EXPECT_TRUE(h.press(120, 20));
  h.release(120, 20);
  EXPECT_EQ(h.element<SpinBoxElement>("SpinBox").value(), 100);
  EXPECT_TRUE(c.log.empty());
}

TEST(SpinBox, EditingTakesDigitsAndCommitsClampedOnEnter) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Column(spin(c, 12)));
  h.frame();
  auto& box = h.element<SpinBoxElement>("SpinBox");
  EXPECT_FALSE(type(h, U'5'));  // not editing yet
  // x = 70 lies in the number area, so this press opens the editor with "12" and the caret at its
  // end.
  EXPECT_TRUE(h.press(70, 20));
  ASSERT_TRUE(box.editing());
  EXPECT_TRUE(type(h, U'5'));
  EXPECT_TRUE(type(h, U'x'));  // refused but handled
  EXPECT_FALSE(type(h, U'\n'));
  EXPECT_EQ(box.edit_text(), "125");
  EXPECT_TRUE(key(h, KeyCode::Enter));
  // The typed 125 is above the maximum, so 100 is both stored and reported, once.
  EXPECT_EQ(box.value(), 100);
  EXPECT_EQ(c.log, (std::vector<double>{100}));
}

TEST(SpinBox, EditingKeysMoveTheCaretAndEscapeOrABadTextKeepsTheValue) {
  struct Case {
    std::vector<KeyCode> keys;
    std::u32string typed;
    std::string text;
    bool commit;
    double value;
  };
  // Each row starts from "12" with the caret at the end. In the first, Home and Delete leave "2"
  // and the 9 goes in front of it. In the second, the caret moves between the digits and Backspace
  // removes the 1. Surplus keys, such as a third Backspace or Right at the end, change nothing but
  // are still handled.
  const Case cases[] = {
      {{KeyCode::Home, KeyCode::Delete}, U"9", "92", true, 92},
      {{KeyCode::Left, KeyCode::Backspace}, U"", "2", true, 2},
      {{KeyCode::Backspace, KeyCode::Backspace, KeyCode::Backspace}, U"", "", true, 12},  // empty: dropped
      {{KeyCode::End}, U"-3", "12-3", true, 12},                                          // not a number
      {{KeyCode::Right, KeyCode::Home, KeyCode::Left}, U"4", "412", false, 12},           // Escape
  };
  // A new harness for each row, so no text, caret or log carries over.
  for (const Case& k : cases) {
    Changes c;
    WidgetHarness h({.measurer = false});
    h.mount(Column(spin(c, 12)));
    h.frame();
    h.press(70, 20);
    for (const KeyCode code : k.keys) EXPECT_TRUE(key(h, code));
    for (const char32_t ch : k.typed) type(h, ch);
    auto& box = h.element<SpinBoxElement>("SpinBox");
    EXPECT_EQ(box.edit_text(), k.text);
    key(h, k.commit ? KeyCode::Enter : KeyCode::Escape);
    EXPECT_FALSE(box.editing());
    EXPECT_EQ(box.value(), k.value) << k.text;
    // Only a changed value is reported; rows that end at 12 must leave the log empty.
    EXPECT_EQ(c.log.size(), k.value == 12 ? 0u : 1u) << k.text;
  }
}

TEST(SpinBox, ArrowKeysStepOnlyTheFocusedSpinBox) {
  Changes first;
  Changes second;
  WidgetHarness h({.measurer = false});
  h.mount(Column(spin(first, 5), spin(second, 5)));
  h.frame();
  // Keys that no focused node takes are offered to the whole tree: neither steps.
  EXPECT_FALSE(h.send({InputEvent::KeyDown{KeyCode::Up}}));
  // Only the second box gets the focus; the first must ignore the same keys even when they are
  // delivered to it directly.
  h.tree.deliver_event(h.find("SpinBox", 1).value(), {InputEvent::FocusGained{}});
  EXPECT_TRUE(key(h, KeyCode::Up, 1));
  EXPECT_TRUE(key(h, KeyCode::Right, 1));
  EXPECT_TRUE(key(h, KeyCode::Down, 1));
  // A key that is not an arrow is left to others even by the focused box.
  EXPECT_FALSE(key(h, KeyCode::A, 1));
  EXPECT_FALSE(key(h, KeyCode::Up, 0));
  EXPECT_TRUE(first.log.empty());
  EXPECT_EQ(second.log, (std::vector<double>{6, 7, 6}));
}

TEST(SpinBox, IgnoresTheWheelKeyReleasesDoubleClicksAndEverythingWhileDisabled) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Column(spin(c, 5).with_disabled(true)));
  h.frame();
  const auto id = h.find("SpinBox").value();
  EXPECT_FALSE(h.press(10, 20));
  // Puts the pointer over the minus button, so the missing highlight colour checked below is due
  // to the disabled state.
  EXPECT_FALSE(h.move_to(10, 20));
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::FocusGained{}}));
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Up}}));
  const std::string dump = h.dump();
  EXPECT_NE(dump.find("text \"\u2013\""), std::string::npos) << dump;
  EXPECT_EQ(dump.find("#f3f4f6ff"), std::string::npos) << dump;  // no hover highlight

  Changes e;
  WidgetHarness enabled({.measurer = false});
  enabled.mount(Column(spin(e, 5)));
  enabled.frame();
  const auto live = enabled.find("SpinBox").value();
  // With the focus an Up press would step, so the key release below is refused for being a release
  // and not for lack of focus.
  enabled.tree.deliver_event(live, {InputEvent::FocusGained{}});
  EXPECT_FALSE(enabled.tree.deliver_event(live, {InputEvent::MouseWheel{1, 0, {70, 20}}}));
  EXPECT_FALSE(enabled.tree.deliver_event(live, {InputEvent::KeyUp{KeyCode::Up}}));
  EXPECT_FALSE(enabled.tree.deliver_event(live, {InputEvent::DoubleClick{widget::MouseButtonKind::Left, {70, 20}}}));
  EXPECT_TRUE(c.log.empty());
  EXPECT_TRUE(e.log.empty());
}

TEST(SpinBox, MeasuresItsWidthSettingAndFormatsWithItsDecimals) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  SpinBoxElement percent{SpinBox(3, 0, 10, 1).with_width({SpinWidth::Kind::Percent, 50})};
  // Half of an unbounded width is taken as 0, while half of 300 gives 150.
  EXPECT_EQ(percent.measure({inf, inf, 0, inf, 0, inf}).width, 0);
  EXPECT_EQ(percent.measure({300, 100, 0, 300, 0, 100}).width, 150);
  SpinBoxElement automatic{SpinBox(3, 0, 10, 1).with_decimals(2)};
  // The automatic width fills the 300 on offer, and the height is the default 40.
  EXPECT_EQ(automatic.measure({300, 100, 0, 300, 0, 100}), (widget::Element::Size{300, 40}));
  EXPECT_EQ(automatic.accessibility()->name, "SpinBox: 3.00");
  // The name shows two decimals, but the value is the shortest form.
  EXPECT_EQ(automatic.accessibility()->value, "3");
  EXPECT_EQ(SpinBoxElement{SpinBox(2.5, 0, 10, 1)}.accessibility()->value, "2.5");
}

TEST(SpinBox, AnUpdateDoesNotOverwriteAnEditInProgress) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Column(spin(c, 12)));
  h.frame();
  const auto id = h.find("SpinBox").value();
  h.press(70, 20);
  // A new value of 40 arrives while the editor is open and must not replace the 12.
  h.tree.reconcile(id, spin(c, 40));
  auto& box = h.element<SpinBoxElement>("SpinBox");
  EXPECT_EQ(box.value(), 12);
  key(h, KeyCode::Escape);
  // Once the edit is over, the same update takes effect. It comes from the application, so it is
  // not reported back.
  h.tree.reconcile(id, spin(c, 40));
  EXPECT_EQ(box.value(), 40);
  EXPECT_TRUE(c.log.empty());
}

}  // namespace
}  // namespace qelt2::widgets::input
