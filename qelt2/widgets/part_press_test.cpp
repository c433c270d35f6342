/*
 * Feeds PartPress mouse and key events at a fixed height over two rectangles. One test walks
 * release activation through a long sequence and checks the activated, hovered and pressed part
 * after each event; the other covers activation on the way down.
 */
#include "qelt2/widgets/part_press.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace qelt2::widgets {
namespace {

using widget::InputEvent;
using widget::KeyCode;
using widget::MouseButtonKind;

// The parts span x 0 to 50 and 60 to 110, so x 10 hits part 0, x 70 hits part 1 and x 55 hits
// neither.
constexpr std::array<Rect, 2> kParts{Rect{0, 0, 50, 20}, Rect{60, 0, 50, 20}};

InputEvent down(float x, MouseButtonKind button = MouseButtonKind::Left) { return {InputEvent::MouseDown{button, {x, 10}}}; }
InputEvent up(float x) { return {InputEvent::MouseUp{MouseButtonKind::Left, {x, 10}}}; }
InputEvent move(float x) { return {InputEvent::MouseMove{{x, 10}}}; }

TEST(PartPress, AReleaseActivatesThePartThePressWentDownOnAndEscapeDropsIt) {
  struct Step {
    InputEvent event;
    std::optional<std::size_t> activated;
    std::optional<std::size_t> hovered;
    std::optional<std::size_t> pressed;
  };
  // All steps share one PartPress, so order matters: each starts from the hover and press the
  // previous one left.
  const Step steps[] = {
      {move(10), {}, 0, {}},
      {move(70), {}, 1, {}},
      {move(55), {}, {}, {}},                     // the gap between the parts
      {down(10), {}, {}, 0},
      {up(10), 0, {}, {}},
      {down(10), {}, {}, 0},
      {up(70), {}, {}, {}},                        // released on the other part
      {down(70, MouseButtonKind::Right), {}, {}, {}},
      {down(70), {}, {}, 1},
      {{InputEvent::KeyDown{KeyCode::Escape}}, {}, {}, {}},
      {up(70), {}, {}, {}},                        // the press was dropped
      {down(55), {}, {}, {}},
      {up(10), {}, {}, {}},
  };
  PartPress press;
  widget::EventCtx ctx;
  for (const Step& s : steps) {
    SCOPED_TRACE(widget::debug_text(s.event));
    EXPECT_EQ(press.handle(s.event, kParts, ctx).part, s.activated);
    EXPECT_EQ(press.hovered(), s.hovered);
    EXPECT_EQ(press.pressed(), s.pressed);
  }
}

TEST(PartPress, APressActivationActsOnTheButtonGoingDown) {
  PartPress press(ActivateOn::Press);
  widget::EventCtx ctx;
  EXPECT_EQ(press.handle(down(70), kParts, ctx).part, 1u);
  // The activation was spent on the way down, so the release reports no part.
  EXPECT_EQ(press.handle(up(70), kParts, ctx).part, std::nullopt);
}

}  // namespace
}  // namespace qelt2::widgets
