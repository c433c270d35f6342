/*
 * Feeds PressBehavior hand-built input events and checks what it reports and the state it is left
 * in. The two table tests go through run, which sends a list of steps to a single behaviour, so a
 * step's expected values depend on the steps before it. The other two tests drive their own
 * behaviour, one for the point of activation and one for the visibility of keyboard focus. No
 * widget tree is involved: focus arrives as plain events.
 */
#include "qelt2/widgets/press.h"

#include <gtest/gtest.h>

#include <vector>

namespace qelt2::widgets {
namespace {

using widget::InputEvent;
using widget::KeyCode;
using widget::MouseButtonKind;

// Spans x 10 to 110 and y 10 to 50. The mouse helpers below fix y at 20, inside the bounds, so x
// alone decides: 50 is a hit, 500 a miss.
constexpr Rect kBounds{10, 10, 100, 40};

InputEvent down(float x, MouseButtonKind button = MouseButtonKind::Left) { return {InputEvent::MouseDown{button, {x, 20}}}; }
InputEvent up(float x) { return {InputEvent::MouseUp{MouseButtonKind::Left, {x, 20}}}; }
InputEvent move(float x) { return {InputEvent::MouseMove{{x, 20}}}; }
InputEvent key(KeyCode code) { return {InputEvent::KeyDown{code}}; }
const InputEvent kFocus{InputEvent::FocusGained{}};
const InputEvent kBlur{InputEvent::FocusLost{}};

// One event, the result it must return, and the flags that must hold after it.
struct Step {
  InputEvent event;
  bool handled;
  bool changed;
  bool activates;
  bool hovered;
  bool pressed;
  bool focused;
};

void run(ActivateOn when, const std::vector<Step>& steps) {
  PressBehavior press(when);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    const PressResult r = press.handle(s.event, kBounds);
    // Names the failing step by its index and event, as the expectations below are the same lines
    // for every step.
    SCOPED_TRACE(testing::Message() << "step " << i << ": " << widget::debug_text(s.event));
    EXPECT_EQ(r.handled, s.handled);
    EXPECT_EQ(r.changed, s.changed);
    EXPECT_EQ(r.activated.has_value(), s.activates);
    EXPECT_EQ(press.hovered(), s.hovered);
    EXPECT_EQ(press.pressed(), s.pressed);
    EXPECT_EQ(press.focused(), s.focused);
  }
}

TEST(PressBehavior, ReleaseActivationFollowsItsStateTable) {
  // A button going down does not set hovered: the pointer left at move(500), so later presses at
  // 50 keep it false. Enter and Space report a change although the three flags stay as they were,
  // while Escape with no press held is not handled at all.
  run(ActivateOn::Release, {
                               // event            handled changed activates hovered pressed focused
                               {move(50), true, true, false, true, false, false},
                               {move(60), true, false, false, true, false, false},
                               {move(500), true, true, false, false, false, false},
                               {move(500), false, false, false, false, false, false},
                               {down(50, MouseButtonKind::Right), false, false, false, false, false, false},
                               {down(500), false, false, false, false, false, false},
                               {up(50), false, false, false, false, false, false},  // no press before it
                               {down(50), true, true, false, false, true, false},
                               {up(50), true, true, true, false, false, false},
                               {down(50), true, true, false, false, true, false},
                               {up(500), true, true, false, false, false, false},  // released outside
                               {down(50), true, true, false, false, true, false},
                               {key(KeyCode::Escape), true, true, false, false, false, false},
                               {up(50), false, false, false, false, false, false},  // the press was dropped
                               {key(KeyCode::Enter), false, false, false, false, false, false},  // not focused
                               {kFocus, true, true, false, false, false, true},
                               {key(KeyCode::Enter), true, true, true, false, false, true},
                               {key(KeyCode::Space), true, true, true, false, false, true},
                               {key(KeyCode::Escape), false, false, false, false, false, true},
                               {key(KeyCode::A), false, false, false, false, false, true},
                               {kBlur, true, true, false, false, false, false},
                               {key(KeyCode::Space), false, false, false, false, false, false},
                           });
}

TEST(PressBehavior, PressActivationActsOnTheButtonGoingDown) {
  // The release still counts as handled and changed, because it clears pressed, but it must not
  // activate a second time.
  run(ActivateOn::Press, {
                             {down(50), true, true, true, false, true, false},
                             {up(50), true, true, false, false, false, false},
                             {down(500), false, false, false, false, false, false},
                         });
}

TEST(PressBehavior, KeysActivateAtTheCentreAndClicksAtThePointer) {
  PressBehavior press;
  press.handle(kFocus, kBounds);
  // The centre of the bounds is 10 + 100 / 2 = 60 and 10 + 40 / 2 = 30.
  EXPECT_EQ(press.handle(key(KeyCode::Enter), kBounds).activated, (Point{60, 30}));
  press.handle(down(40), kBounds);
  // The press was at 40 and the release at 45: the release point is the one reported.
  EXPECT_EQ(press.handle(up(45), kBounds).activated, (Point{45, 20}));
}

// The focus ring shows keyboard focus: a press's focus (the tree focuses before the press
// arrives) hides it, and a key shows it again.
TEST(PressBehavior, ThePressFocusHidesTheFocusRingUntilAKey) {
  struct Shown {
    InputEvent event;
    bool visible;
  };
  // One behaviour takes all the steps in order. A press outside the bounds hides the ring as well,
  // and focus gained after a blur shows it again, even though the last press had hidden it.
  const Shown steps[] = {
      {key(KeyCode::Enter), false},  // not focused
      {kFocus, true},                // Tab
      {down(50), false},
      {up(50), false},
      {down(500), false},
      {key(KeyCode::Down), true},
      {down(500), false},            // a press in the widget's pop-up
      {kBlur, false},
      {kFocus, true},
  };
  PressBehavior press;
  for (const Shown& s : steps) {
    SCOPED_TRACE(widget::debug_text(s.event));
    press.handle(s.event, kBounds);
    EXPECT_EQ(press.focus_visible(), s.visible);
  }
}

}  // namespace
}  // namespace qelt2::widgets
