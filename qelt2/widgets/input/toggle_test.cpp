/*
 * Checks the toggle's size, input, painting and state transition. Most tests mount it in a Row
 * inside a harness and run a frame, so that it has bounds before a press is aimed at it. They then
 * read back the logged callback values, the handled flags that delivery returns, or the text dump
 * of what was painted.
 */
#include "qelt2/widgets/input/toggle.h"

#include <gtest/gtest.h>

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

// The callback captures this, so a Changes must stay where it was made and outlive the widgets
// holding the callback; the tests declare it before the harness.
struct Changes {
  std::vector<bool> log;
  Callback<bool> on_change{[this](bool on) { log.push_back(on); }};
};

TEST(Toggle, MeasuresFortyFourByTwentyFourWithinTheConstraints) {
  ToggleElement toggle{Toggle()};
  EXPECT_EQ(toggle.measure({200, 100, 0, 200, 0, 100}), (widget::Element::Size{44, 24}));
  // A width limit of 30 cuts 44 to 30, while the height of 24 still fits under 100.
  EXPECT_EQ(toggle.measure({30, 100, 0, 30, 0, 100}), (widget::Element::Size{30, 24}));
  constexpr float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(toggle.measure({inf, inf, 0, inf, 0, inf}), (widget::Element::Size{44, 24}));
}

TEST(Toggle, ReportsTheFlipOnAPressAndOnKeysWhileFocused) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Row(Toggle().with_on_change(c.on_change)));
  h.frame();
  const auto id = h.find("Toggle").value();
  // Before the toggle has focus, Enter goes unhandled and logs nothing, so the first logged value
  // comes from the press.
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Enter}}));
  EXPECT_TRUE(h.press(10, 10));
  h.release(10, 10);
  h.tree.deliver_event(id, {InputEvent::FocusGained{}});
  EXPECT_TRUE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Space}}));
  // The toggle is 44 wide, so x = 100 misses it and adds nothing to the log.
  EXPECT_FALSE(h.press(100, 10));
  // Nothing passes the value back, so each activation flips the value reported before it.
  EXPECT_EQ(c.log, (std::vector<bool>{true, false}));
}

TEST(Toggle, TheKnobMovesOnlyWhenThePagePassesTheReportedValueBack) {
  for (const bool page_writes_back : {false, true}) {
    SCOPED_TRACE(page_writes_back ? "the page writes back" : "the page ignores it");
    // Declared before the harness, because the builder and the callback hold it by reference.
    signal::Signal<bool> on{false};
    WidgetHarness h({.measurer = false});
    h.mount(Row(containers::Reactive::of([&] {
      return Toggle(on.get()).with_on_change(Callback<bool>([&](bool v) {
        if (page_writes_back) on.set(v);
      }));
    })));
    h.frame();
    h.press(10, 10);
    h.release(10, 10);
    // A second frame is needed to show the toggle rebuilt from the written signal.
    h.frame();
    // On, the 20 px knob sits at the right; off, at the left.
    const char* knob = page_writes_back ? "rect 22,2 20x20 #ffffffff r=12" : "rect 2,2 20x20 #ffffffff r=12";
    EXPECT_NE(h.dump().find(knob), std::string::npos) << h.dump();
  }
}

TEST(Toggle, DisabledOnPaintsTheOffTrackAndAFadedKnobAndIgnoresInput) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Row(Toggle(true).with_on_change(c.on_change).with_disabled(true)));
  h.frame();
  const auto id = h.find("Toggle").value();
  EXPECT_FALSE(h.press(10, 10));
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::FocusGained{}}));
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Space}}));
  EXPECT_TRUE(c.log.empty());
  const std::string dump = h.dump();
  // Searching backwards from position 0 can match only at the very start, so the track must be the
  // first thing painted.
  EXPECT_EQ(dump.rfind("rect 0,0 44x24 #e5e7ebff r=12", 0), 0u) << dump;
  // The knob keeps its on position, x = 44 - 20 - 2 = 22, though the track has the off colour.
  EXPECT_NE(dump.find("rect 22,2 20x20 #9ca3af99 r=12"), std::string::npos) << dump;
}

TEST(Toggle, AnUpdateStartsTheStateTransitionWithoutCallingBack) {
  Changes c;
  WidgetHarness h({.sheet = "Toggle { background-color: #e5e7eb; transition: background-color 0.2s; }"
                            " Toggle:selected { background-color: #00ff00; }",
                   .measurer = false});
  h.mount(Row(Toggle().with_on_change(c.on_change)));
  h.frame();
  // The mounted element takes the new value in place, and the log must stay empty: an update is
  // not a user's change.
  h.tree.reconcile(h.find("Toggle").value(), Toggle(true).with_on_change(c.on_change));
  auto& toggle = h.element<ToggleElement>("Toggle");
  EXPECT_TRUE(toggle.on());
  EXPECT_TRUE(toggle.is_animating());
  EXPECT_TRUE(c.log.empty());
  h.frame();
  EXPECT_NE(h.dump().find("#00ff00ff"), std::string::npos) << h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::input
