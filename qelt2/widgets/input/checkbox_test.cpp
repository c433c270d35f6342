/*
 * Drives check boxes through a widget harness without a text measurer, so label widths come from
 * an estimate per character and can be written as exact numbers. Input goes in as presses at a
 * position or as events delivered to the element, and time passes through explicit calls of tick.
 * Results are read from the callback log, from the element's accessors and from the text dump of
 * the painted frame.
 */
#include "qelt2/widgets/input/checkbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::input {
namespace {

using containers::Row;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;
using namespace std::chrono_literals;

// The callback captures this, so a Changes must stay in place and outlive the widgets that use it;
// a copy would still write to the log of the first object.
struct Changes {
  std::vector<bool> log;
  Callback<bool> on_change{[this](bool on) { log.push_back(on); }};
};

TEST(Checkbox, TogglesOnAPressAnywhereInItsBoundsAndOnKeysOnlyWhileFocused) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Row(Checkbox().with_label("Abc").with_on_change(c.on_change)));
  h.frame();
  const auto id = h.find("Checkbox").value();
  // 20 + 8 + 3 × 14 × 0.65 wide.
  EXPECT_EQ(h.tree.element(id)->bounds(), (Rect{0, 0, 20 + 8 + 3 * 14 * 0.65f, 20}));
  // With the label the widget is 55.3 wide, so x = 40 lies past the 20 px box but inside the
  // bounds, and x = 200 further down lies outside them.
  EXPECT_TRUE(h.press(40, 10));  // on the label
  EXPECT_FALSE(h.release(40, 10));
  EXPECT_FALSE(h.press(200, 10));
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Space}}));
  EXPECT_TRUE(h.tree.deliver_event(id, {InputEvent::FocusGained{}}));
  EXPECT_TRUE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Space}}));
  EXPECT_TRUE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Enter}}));
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::A}}));
  // Nothing passes the value back, so each activation flips the value reported before it.
  EXPECT_EQ(c.log, (std::vector<bool>{true, false, true}));
}

// Runs the same click twice, and only the page's answer differs: the report is sent either way,
// but checked() turns true only when the signal is written and the Reactive builds a new Checkbox
// from it.
TEST(Checkbox, AClickReportsTheNewValueAndTheLookFollowsOnlyWhatThePagePassesBack) {
  for (const bool page_writes_back : {false, true}) {
    SCOPED_TRACE(page_writes_back ? "the page writes back" : "the page ignores it");
    signal::Signal<bool> checked{false};
    std::vector<bool> reported;
    WidgetHarness h({.measurer = false});
    h.mount(Row(containers::Reactive::of([&] {
      return Checkbox(checked.get()).with_on_change(Callback<bool>([&](bool on) {
        reported.push_back(on);
        if (page_writes_back) checked.set(on);
      }));
    })));
    h.frame();
    h.press(10, 10);
    h.release(10, 10);
    h.frame();
    EXPECT_EQ(reported, std::vector<bool>{true});
    auto& box = h.element<CheckboxElement>("Checkbox");
    EXPECT_EQ(box.checked(), page_writes_back);
    // At most 300 ms pass here, more than the mark needs, and the loop ends as soon as tick says
    // that nothing is left to animate.
    for (int i = 0; i < 30 && box.tick(10ms); ++i) {
    }
    h.frame();
    // The mark is drawn as a text glyph, so its presence in the dump tells whether the box looks
    // checked.
    EXPECT_EQ(h.dump().find("\ue5ca") != std::string::npos, page_writes_back) << h.dump();
  }
}

TEST(Checkbox, DisabledIgnoresPressesAndKeys) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Row(Checkbox().with_on_change(c.on_change).with_disabled(true)));
  h.frame();
  const auto id = h.find("Checkbox").value();
  EXPECT_FALSE(h.press(10, 10));
  // A disabled box turns down focus as well, so the Enter that follows has no focused element to
  // act on.
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::FocusGained{}}));
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Enter}}));
  EXPECT_TRUE(c.log.empty());
  EXPECT_FALSE(h.element<CheckboxElement>("Checkbox").checked());
}

TEST(Checkbox, TheMarkGrowsInOverASixthOfASecond) {
  WidgetHarness h({.measurer = false});
  h.mount(Row(Checkbox()));
  h.frame();
  EXPECT_EQ(h.dump().find("\ue5ca"), std::string::npos);
  // Reconciling hands the new description to the element that is already mounted, which is what
  // starts the growth; a freshly built checked box would show the full mark at once.
  h.tree.reconcile(h.find("Checkbox").value(), Checkbox(true));
  auto& box = h.element<CheckboxElement>("Checkbox");
  EXPECT_TRUE(box.is_animating());
  box.tick(1ms);  // e ≈ 0.018: a small mark
  h.frame();
  EXPECT_NE(h.dump().find("\ue5ca"), std::string::npos) << h.dump();
  // Up to 200 ms on top of the first one, which is beyond the sixth of a second the growth takes.
  for (int i = 0; i < 20 && box.tick(10ms); ++i) {
  }
  EXPECT_FLOAT_EQ(box.progress(), 1);
  h.frame();
  // The full mark is 16 px, centred in the box.
  EXPECT_NE(h.dump().find("text \"\ue5ca\" 2,2 16x16"), std::string::npos) << h.dump();
}

TEST(Checkbox, AnUpdateAnimatesTheMarkWithoutCallingBack) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Row(Checkbox().with_on_change(c.on_change)));
  h.frame();
  const auto id = h.find("Checkbox").value();
  h.tree.reconcile(id, Checkbox(true).with_on_change(c.on_change));
  auto& box = h.element<CheckboxElement>("Checkbox");
  EXPECT_TRUE(box.checked());
  EXPECT_TRUE(box.is_animating());
  // No tick has run since the update, so the mark has a new target but has not moved from 0.
  EXPECT_FLOAT_EQ(box.progress(), 0);
  EXPECT_TRUE(c.log.empty());
}

TEST(Checkbox, CheckingFadesTheFillToTheAccentAndUncheckingReturnsAtOnce) {
  WidgetHarness h({.measurer = false});
  h.mount(Row(Checkbox()));
  h.frame();
  auto& box = h.element<CheckboxElement>("Checkbox");
  const NodeId id = h.find("Checkbox").value();
  h.tree.reconcile(id, Checkbox(true));
  box.tick(75ms);
  h.frame();
  // The box is painted first, so the first line of the dump holds its fill, radius and border.
  const auto fill_of = [&] { return h.dump().substr(0, h.dump().find('\n')); };
  // rfind with position 0 matches only at the start of the line, which makes this a prefix test:
  // after 75 ms the fill must not have reached the accent yet.
  EXPECT_EQ(fill_of().rfind("rect 0,0 20x20 #3b82f6ff", 0), std::string::npos) << fill_of();
  box.tick(200ms);
  h.frame();
  EXPECT_EQ(fill_of(), "rect 0,0 20x20 #3b82f6ff r=4 border=#3b82f6ff/2");
  h.tree.reconcile(id, Checkbox(false));
  // No tick comes between the update and this frame, so the plain colours below prove that
  // unchecking does not fade.
  h.frame();
  EXPECT_EQ(fill_of(), "rect 0,0 20x20 #ffffffff r=4 border=#d1d5dbff/2");
}

}  // namespace
}  // namespace qelt2::widgets::input
