/*
 * Drives a mounted scroll view through a widget harness and checks its offsets, its inertia and
 * the painted display list. Input goes in as events, time passes through explicit animation ticks,
 * and the painted result is searched as dumped text. Most cases share a fixture with a 400 x 300
 * view, where 1000 px of content leaves a range of 700; the others mount their own tree to test
 * how the view works with padding, columns and grids.
 */
#include "qelt2/widgets/scroll/scroll_view.h"

#include <gtest/gtest.h>

#include <chrono>

#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/scroll/grid.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::scroll {
namespace {

using namespace std::chrono_literals;
using containers::Column;
using testing::Block;
using widget::InputEvent;
using widget::KeyCode;
using widgets::testing::HarnessOptions;
using widgets::testing::WidgetHarness;

// A 400 x 300 view over content of the given size.
struct Fixture {
  // The frame after mounting runs layout, so the view knows its bounds and content size before a
  // test sends input.
  explicit Fixture(float content_height, ScrollDirection direction = ScrollDirection::Vertical,
                   ScrollbarVisibility bars = ScrollbarVisibility::Auto, float content_width = 400)
      : h(HarnessOptions{.viewport = {400, 300}}) {
    h.mount(ScrollView(Block(content_width, content_height)).with_direction(direction).with_scrollbar(bars));
    h.frame();
  }
  ScrollViewElement& view() { return h.element<ScrollViewElement>(ScrollViewElement::TYPE_NAME); }
  // The pointer sits in the middle of the view, since a wheel event outside the bounds is ignored.
  // A negative delta scrolls towards the end.
  bool wheel(float delta, float delta_x = 0) { return h.send({InputEvent::MouseWheel{delta, delta_x, {200, 150}}}); }
  // Delivered straight to the root node, so no pointer position is involved.
  bool key(KeyCode code) { return h.tree.deliver_event(*h.tree.root(), {InputEvent::KeyDown{code}}); }
  // Ticks in 1/60 s frames while the tree asks for them; the seconds that took.
  float run_until_idle(float limit = 10) {
    float t = 0;
    while (t < limit && h.tree.tick_animations(std::chrono::nanoseconds(16'666'667))) t += 1.0f / 60;
    return t;
  }
  WidgetHarness h;
};

TEST(ScrollView, TheWheelMovesTheContentAtOnceAndFeedsInertiaThatStopsAtTheEnd) {
  Fixture f(1000);
  EXPECT_TRUE(f.wheel(-50));
  EXPECT_EQ(f.view().scroll_offset().y, 50);
  EXPECT_TRUE(f.view().momentum());
  // The velocity starts from rest, so nothing but this step goes into it: 375.
  EXPECT_FLOAT_EQ(f.view().velocity().y, 50 * 25 * 0.3f);
  f.h.frame();
  EXPECT_NE(f.h.dump().find("transform 1,0,0,1,0,-50"), std::string::npos) << f.h.dump();

  f.h.tree.tick_animations(100ms);
  const float coasted = f.view().scroll_offset().y;
  EXPECT_GT(coasted, 50);
  f.run_until_idle();
  EXPECT_FALSE(f.view().momentum());
  EXPECT_LE(f.view().scroll_offset().y, 700);
  EXPECT_GT(f.view().scroll_offset().y, coasted);
}

TEST(ScrollView, AStepPastAnEndIsDroppedAndStartsNoInertia) {
  Fixture f(1000);
  // The event is consumed although nothing moves, as the content could scroll the other way.
  EXPECT_TRUE(f.wheel(+30));  // already at the top
  EXPECT_EQ(f.view().scroll_offset().y, 0);
  EXPECT_FALSE(f.view().momentum());
  EXPECT_TRUE(f.key(KeyCode::End));
  EXPECT_EQ(f.view().scroll_offset().y, 700);
  EXPECT_TRUE(f.wheel(-30));
  EXPECT_FALSE(f.view().momentum());
}

TEST(ScrollView, ContentThatFitsTakesNoWheelNorTouchAndKeysStayAtZero) {
  Fixture f(200);
  EXPECT_FALSE(f.wheel(-50));
  EXPECT_FALSE(f.h.send({InputEvent::TouchStart{1, {100, 100}}}));
  // The key is still handled: its target is min(0 + 300, 0), which is 0.
  EXPECT_TRUE(f.key(KeyCode::PageDown));
  EXPECT_EQ(f.view().scroll_offset().y, 0);
  f.h.frame();
  // The bar is 8 px wide and flush with the right edge of a 400 px view, so a thumb would begin at
  // x 392.
  EXPECT_EQ(f.h.dump().find("rect 392"), std::string::npos);  // no thumb
}

TEST(ScrollView, KeysStepByLinesAndPagesWithinTheRange) {
  Fixture f(1000);
  // A line is 40 and a page is the view's 300. The third PageDown would reach 940 and is cut to
  // 700, and PageUp at the top stays at 0.
  const std::pair<KeyCode, float> steps[] = {{KeyCode::Down, 40},  {KeyCode::PageDown, 340}, {KeyCode::PageDown, 640},
                                             {KeyCode::PageDown, 700}, {KeyCode::Up, 660},   {KeyCode::Home, 0},
                                             {KeyCode::PageUp, 0}};
  for (const auto& [key, expected] : steps) {
    EXPECT_TRUE(f.key(key));
    EXPECT_EQ(f.view().scroll_offset().y, expected) << static_cast<int>(key);
  }
  EXPECT_FALSE(f.key(KeyCode::Left));
}

TEST(ScrollView, HorizontalViewsIgnoreKeysAndScrollIntoView) {
  // The content is exactly as tall as the view and leaves a horizontal range of 1200 - 400 = 800.
  Fixture f(300, ScrollDirection::Horizontal, ScrollbarVisibility::Auto, 1200);
  EXPECT_FALSE(f.key(KeyCode::End));
  EXPECT_FALSE(f.view().scroll_into_view({0, 900, 0, 50}));
  EXPECT_TRUE(f.wheel(0, -100));
  EXPECT_EQ(f.view().scroll_offset().x, 100);
}

TEST(ScrollView, ThumbLengthHasAMinimumOfTwentyPixelsOrTheView) {
  // In proportion the thumb would be 300 * 300 / 100000 = 0.9, which the minimum lifts to 20. The
  // next view is shorter than that minimum, so its own 15 px are the limit.
  EXPECT_EQ(thumb_length(300, 100'000), 20);
  EXPECT_EQ(thumb_length(15, 100'000), 15);
  EXPECT_EQ(thumb_length(300, 600), 150);
  EXPECT_EQ(thumb_length(0, 600), 0);
}

TEST(ScrollView, DraggingTheThumbMapsTheTrackOntoTheRange) {
  Fixture f(1000);
  f.key(KeyCode::Down);  // wakes the bars
  // The thumb is 90 long. Here a press on it is held at its middle wherever it lands, so moving
  // the pointer to y 45 puts the thumb's top at 0.
  const float thumb = 300.0f * 300 / 1000;
  // The thumb sits at 40 / 700 of the 210 px of travel.
  EXPECT_TRUE(f.h.press(396, 20));
  f.h.move_to(396, 600);
  EXPECT_EQ(f.view().scroll_offset().y, 700);
  f.h.move_to(396, thumb / 2);
  EXPECT_EQ(f.view().scroll_offset().y, 0);
  f.h.release(396, 0);
  f.h.move_to(396, 600);
  EXPECT_EQ(f.view().scroll_offset().y, 0);  // the drag ended
  EXPECT_FALSE(f.h.press(396, 250));         // the track below the thumb does nothing
}

// The thumb of #9CA3AF at 0.7 of the bars' opacity, shown whole on activity.
constexpr std::string_view kActiveThumb = "rect 392,12 8x90 #9ca3afb3";

TEST(ScrollView, AutoBarsStartHiddenShowOnActivityStayOneAndAHalfSecondsAndFadeOutWhole) {
  Fixture f(1000);
  EXPECT_EQ(f.view().opacity(), 0);
  EXPECT_EQ(f.h.dump().find("rect 392"), std::string::npos) << f.h.dump();  // hidden before any scroll
  f.key(KeyCode::Down);
  f.h.tree.refresh_node_sets(*f.h.find(ScrollViewElement::TYPE_NAME));
  f.h.frame();
  EXPECT_NE(f.h.dump().find(kActiveThumb), std::string::npos) << f.h.dump();
  // 89 frames make about 1.483 s. The fade then takes off 3 per second, a third of a second in
  // all, so the rest stays below 0.4 s.
  for (int i = 0; i < 89; ++i) f.h.tree.tick_animations(16'666'667ns);  // just under 1.5 s
  EXPECT_EQ(f.view().opacity(), 1);
  const float rest = f.run_until_idle();
  EXPECT_EQ(f.view().opacity(), 0);
  EXPECT_LT(rest, 0.4f);
  EXPECT_TRUE(f.h.tree.animating().empty());
  f.h.frame();
  EXPECT_EQ(f.h.dump().find("rect 392"), std::string::npos) << f.h.dump();  // rests fully hidden
}

TEST(ScrollView, HoveringTheBarHoldsItAndAlwaysShowsTheTrack) {
  Fixture f(1000, ScrollDirection::Vertical, ScrollbarVisibility::Always);
  // x 390 lies left of the 8 px bar, so this relies on the margin that widens the hover zone. The
  // thumb's colour is left out of the second search.
  f.h.move_to(390, 150);
  f.h.frame();
  const std::string dump = f.h.dump();
  EXPECT_NE(dump.find("rect 392,0 8x300 #8080804d r=4"), std::string::npos) << dump;  // track at 0.3
  EXPECT_NE(dump.find("rect 392,0 8x90"), std::string::npos) << dump;
}

TEST(ScrollView, TouchDragsTheContentAndAFastReleaseCoasts) {
  Fixture f(1000);
  EXPECT_TRUE(f.h.send({InputEvent::TouchStart{7, {200, 200}}}));
  EXPECT_FALSE(f.h.send({InputEvent::TouchMove{8, {200, 100}}}));  // another finger
  EXPECT_TRUE(f.h.send({InputEvent::TouchMove{7, {200, 150}}}));
  // The finger moved up by 50, which shifts the content up with it and raises the offset.
  EXPECT_EQ(f.view().scroll_offset().y, 50);
  EXPECT_TRUE(f.h.send({InputEvent::TouchEnd{7, {200, 150}}}));
  EXPECT_TRUE(f.view().momentum());
}

TEST(ScrollView, AScrolledGridPaintsOnlyTheRowsInTheViewport) {
  WidgetHarness h(HarnessOptions{.viewport = {800, 600}});
  // 200 cells in two columns make 100 rows of 50 px. Their opaque red appears in the dump as
  // #ff0000ff and serves to count painted cells.
  Grid grid(2);
  for (int i = 0; i < 200; ++i) grid.add(share_widget(Block(100, 50, Color{1, 0, 0, 1})));
  // A 300 px view in the middle of a larger window: the window alone would let 12 rows through.
  h.mount(containers::Padding(0, ScrollView(std::move(grid))).with_top(100).with_bottom(200));
  h.frame();
  // y 200 is inside the view, which the padding places between 100 and 400.
  h.send({InputEvent::MouseWheel{-1000, 0, {200, 200}}});
  h.frame();
  std::size_t cells = 0;
  const std::string dump = h.dump();
  for (auto at = dump.find("#ff0000ff"); at != std::string::npos; at = dump.find("#ff0000ff", at + 1)) ++cells;
  EXPECT_LE(cells, 2u * 8);  // six rows in view, one above, one cut at the bottom
  EXPECT_GE(cells, 2u * 6);
}

TEST(ScrollView, ShrinkingContentLowersTheOffset) {
  WidgetHarness h(HarnessOptions{.viewport = {400, 300}});
  h.mount(ScrollView(Block(400, 1000)));
  h.frame();
  auto& view = h.element<ScrollViewElement>(ScrollViewElement::TYPE_NAME);
  h.tree.deliver_event(*h.tree.root(), {InputEvent::KeyDown{KeyCode::End}});
  // Only the view's child is replaced, so the reference to the view stays in use. The range falls
  // from 700 to 500 - 300 = 200.
  h.tree.reconcile(h.tree.node(*h.tree.root())->children[0], Block(400, 500));
  h.frame();
  EXPECT_EQ(view.scroll_offset().y, 200);
}

TEST(ScrollView, TheTreeScrollsAFocusedNodeIntoViewWithTwentyPixelsToSpare) {
  WidgetHarness h(HarnessOptions{.viewport = {400, 300}});
  const auto nested = containers::Padding(10, Column().child(Block(380, 85)).child(Block(380, 40)));
  h.mount(containers::Padding(0, ScrollView(Column().child(Block(400, 200)).child(nested).child(Block(400, 900)))).with_top(50));
  h.frame();
  auto& view = h.element<ScrollViewElement>(ScrollViewElement::TYPE_NAME);
  ASSERT_EQ(view.bounds(), (Rect{0, 50, 400, 250}));
  // The view starts at y 50 and is 250 high; the block inside the padding spans 295..335 of the
  // content, so its bottom lies below the view's.
  h.tree.scroll_into_view(*h.find("Block", 2));
  EXPECT_EQ(view.scroll_offset().y, 200 + 10 + 85 + 40 + 20 - 250);
  // This block spans 210..295. With the margin that is 190..315, inside the 105..355 now showing.
  h.tree.scroll_into_view(*h.find("Block", 1));  // in view already
  EXPECT_EQ(view.scroll_offset().y, 105);
  // The target would be 0 - 20, which is clamped to the start of the content.
  h.tree.scroll_into_view(*h.find("Block", 0));  // its top lies above the view
  EXPECT_EQ(view.scroll_offset().y, 0);
}

}  // namespace
}  // namespace qelt2::widgets::scroll
