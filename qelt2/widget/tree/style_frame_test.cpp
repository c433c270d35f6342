// The frame cycle without a window: rebuild, style, effects and the animation tick, as the
// application runtime drives them, with hover coming from a signal.

#include <gtest/gtest.h>

#include <chrono>

#include "qelt2/signal/effect.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widget/tree/testing/styled_tree.h"
#include "qelt2/zss/cascade.h"

namespace qelt2::widget::tree {
namespace {

using namespace zss;

using namespace std::chrono_literals;
using testing::add;
using testing::engine_from;
using testing::styled;

class HeadlessFrame : public ::testing::Test {
 protected:
  // Styles go first so an effect finds the hover style and transition already in the fields; ticks
  // go last so a transition started by an effect gains this frame's dt at once.
  void frame(std::chrono::nanoseconds dt = 16ms) {
    tree.apply_signal_changes();
    apply_styles(tree, engine);
    signal::run_pending_effects();
    for (std::uint32_t slot = 0; slot < tree.nodes().slot_count(); ++slot) {
      if (auto* node = tree.nodes().at_slot(slot)) node->element->tick(dt);
    }
  }

  StyleEngine engine = engine_from(
      ".btn { background-color: #ff0000; transition: background-color 200ms linear; } "
      ".btn:hover { background-color: #0000ff; }");
  widget::tree::WidgetTree tree;
};

TEST_F(HeadlessFrame, HoveredBoxReachesItsHoverColourAfterTheTransition) {
  const auto root = add(tree, std::nullopt, "Panel");
  const auto button = add(tree, root, "Button", {"btn"});
  signal::Signal<bool> hovered(false);
  auto& element = styled(tree, button);
  // Reading the signal inside the effect subscribes it, so a later set() makes it run again in the
  // next frame.
  signal::create_effect([&] { element.set_hovered(hovered.get()); });
  frame();
  EXPECT_EQ(element.painted_background(), (Color{1, 0, 0, 1}));

  hovered.set(true);
  frame(100ms);
  const Color halfway = *element.painted_background();
  // 100 of 200 ms on a linear curve is 0.5, so red has fallen from 1 to 0.5 and blue has risen as
  // far.
  EXPECT_NEAR(halfway.r, 0.5f, 1e-3);
  EXPECT_NEAR(halfway.b, 0.5f, 1e-3);
  // Seven frames of 16 ms add 112 ms, for 212 in all, which passes the 200 ms end.
  for (int i = 0; i < 7; ++i) frame();
  EXPECT_TRUE(element.fields.transitions.active.empty());
  EXPECT_EQ(element.painted_background(), (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace qelt2::widget::tree
