/*
 * Drives a Draggable inside a column through presses, moves and ticks, counting the clicks and
 * double clicks it reports. The fixture's flag decides whether a double-click handler is set, and
 * with it whether a click comes at the release or after the wait.
 */
#include "qelt2/widgets/scroll/draggable.h"

#include <gtest/gtest.h>

#include <chrono>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::scroll {
namespace {

using namespace std::chrono_literals;
using testing::Block;
using widget::InputEvent;
using widget::MouseButtonKind;
using widgets::testing::WidgetHarness;

struct Fixture {
  explicit Fixture(bool with_double) {
    // An empty callback tests false, which makes on_release click without the timer.
    const Callback<> on_double = with_double ? Callback<>([this] { ++doubles; }) : Callback<>();
    h.mount(containers::Column().child(Draggable("device", "17", Block(100, 40))
                                           .with_label("Meter 17")
                                           .with_threshold(5)
                                           .with_on_click(Callback<>([this] { ++clicks; }))
                                           .with_on_double_click(on_double)));
    h.frame();
  }
  DraggableElement& draggable() { return h.element<DraggableElement>(DraggableElement::TYPE_NAME); }

  int clicks = 0;
  int doubles = 0;
  // Declared last and so destroyed first, before the counters its callbacks write to.
  WidgetHarness h;
};

TEST(Draggable, WithOnlyAClickHandlerTheReleaseClicksAtOnceEvenOutside) {
  Fixture f(false);
  EXPECT_TRUE(f.h.press(10, 10));
  EXPECT_EQ(f.h.tree.input().cursor, CursorIcon::Grabbing);
  // Only the press is tested against the bounds; the release needs just a press before it.
  EXPECT_TRUE(f.h.release(300, 200));
  EXPECT_EQ(f.clicks, 1);
  EXPECT_FALSE(f.h.send({InputEvent::MouseDown{MouseButtonKind::Right, {10, 10}}}));
}

TEST(Draggable, WithADoubleClickHandlerASingleClickWaitsAQuarterSecond) {
  Fixture f(true);
  f.h.press(10, 10);
  f.h.release(10, 10);
  EXPECT_EQ(f.clicks, 0);
  f.h.tree.tick_animations(200ms);
  EXPECT_EQ(f.clicks, 0);
  // 200 ms leave 0.05 s of the wait, and 60 ms more bring it below zero.
  f.h.tree.tick_animations(60ms);
  EXPECT_EQ(f.clicks, 1);
  EXPECT_TRUE(f.h.tree.animating().empty());

  f.h.press(10, 10);
  f.h.release(10, 10);
  f.h.send({InputEvent::DoubleClick{MouseButtonKind::Left, {10, 10}}});
  // Longer than the whole wait, so a timer still running would have raised clicks to 2.
  f.h.tree.tick_animations(300ms);
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.doubles, 1);
}

TEST(Draggable, MovingBeyondTheThresholdStartsOneDragOfTheTree) {
  Fixture f(false);
  EXPECT_FALSE(f.h.move_to(10, 10));  // hover: the grab cursor, not handled
  EXPECT_EQ(f.h.tree.input().cursor, CursorIcon::Grab);
  f.h.press(10, 10);
  f.h.move_to(13, 14);  // exactly 5 px
  EXPECT_FALSE(f.h.tree.input().drag);
  // A move by (4, 4) is about 5.66 from the press, past the threshold of 5.
  f.h.move_to(14, 14);
  ASSERT_TRUE(f.h.tree.input().drag);
  const widget::DragData& data = f.h.tree.input().drag->data;
  // Compared before the reset below, which destroys the request that data refers to.
  EXPECT_EQ(data, (widget::DragData{"device", "17", *f.h.find(DraggableElement::TYPE_NAME), "Meter 17"}));
  f.h.tree.input().drag.reset();
  f.h.move_to(40, 30);
  EXPECT_FALSE(f.h.tree.input().drag);  // only once
  f.h.send({InputEvent::DragEnd{false}});
  EXPECT_FALSE(f.draggable().dragging());
  // DragEnd has already cleared the press, so this release counts no click.
  f.h.release(40, 30);
  EXPECT_EQ(f.clicks, 0);
}

}  // namespace
}  // namespace qelt2::widgets::scroll
