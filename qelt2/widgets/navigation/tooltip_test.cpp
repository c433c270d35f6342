/*
 * Drives a Tooltip through a widget harness and checks when its bubble shows, where it sits and
 * what it paints. Fixture mounts one tooltip in a padded column, so the expected rectangles are
 * plain sums from an anchor at (100, 100). No test waits on a real clock: it moves the pointer,
 * then hands time to tick, which advances the animations and draws a frame. State is read from the
 * element, and the drawing from the harness's dump or display list.
 */
#include "qelt2/widgets/navigation/tooltip.h"

#include <gtest/gtest.h>

#include <chrono>

#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::navigation {
namespace {

using namespace std::chrono_literals;
using containers::Column;
using containers::DecoratedBox;
using testing::WidgetHarness;
namespace dl = render::display_list;

// The anchor is 100 × 30 at (100, 100): the column's padding places it.
constexpr std::string_view kSheet = R"(
Column { padding-left: 100; padding-top: 100; }
DecoratedBox { width: 100; height: 30; }
)";

// Without a measurer, the default here, a character counts as 0.6 of the font size, so the tests
// can work out text widths by hand.
struct Fixture {
  explicit Fixture(Tooltip tooltip, bool measurer = false)
      : h({.sheet = kSheet, .viewport = {500, 400}, .measurer = measurer}) {
    h.mount(Column().child(std::move(tooltip)));
    h.frame();
  }
  TooltipElement& tip() { return h.element<TooltipElement>("Tooltip"); }
  // Time first, then a frame, so that a bubble this step brings up is already in the dump and the
  // display list when the test reads them.
  void tick(std::chrono::nanoseconds dt) {
    h.tree.tick_animations(dt);
    h.frame();
  }
  WidgetHarness h;
};

// The tolerance is for rectangles built from products such as 3 × 0.6 × 12, which float arithmetic
// need not hit exactly.
void expect_near(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

Tooltip text_tip(std::string text, TooltipPosition side = TooltipPosition::Bottom) {
  return Tooltip(std::move(text), DecoratedBox()).with_position(side);
}

TEST(Tooltip, WrapsItsAnchorExactly) {
  Fixture f(text_tip("Hello"));
  EXPECT_EQ(f.tip().bounds(), (Rect{100, 100, 100, 30}));
  EXPECT_EQ(f.h.element<widget::Element>("DecoratedBox").bounds(), (Rect{100, 100, 100, 30}));
}

TEST(Tooltip, ShowsAfterTheDelayAndStartsAgainAfterLeaving) {
  Fixture f(text_tip("Hello"));
  EXPECT_FALSE(f.h.move_to(150, 110));  // moves pass on unhandled
  f.tick(300ms);
  EXPECT_FALSE(f.tip().shown());
  f.h.move_to(10, 10);  // left before the delay: the timer resets
  f.h.move_to(150, 110);
  // 300 ms since this entry but 600 ms since the first: a timer that had kept running would show
  // the bubble here. The next 200 ms make 500, which is enough.
  f.tick(300ms);
  EXPECT_FALSE(f.tip().shown());
  // The running delay counts as an animation, which ends once the bubble is up.
  EXPECT_TRUE(f.tip().is_animating());
  f.tick(200ms);
  EXPECT_TRUE(f.tip().shown());
  EXPECT_FALSE(f.tip().is_animating());
  EXPECT_NE(f.h.dump().find("text \"Hello\""), std::string::npos);
  f.h.move_to(10, 10);
  f.h.frame();
  EXPECT_FALSE(f.tip().shown());
  EXPECT_EQ(f.h.dump().find("Hello"), std::string::npos);
}

TEST(Tooltip, NoDelayShowsAtTheFirstTick) {
  Fixture f(text_tip("Hello").with_delay_ms(0));
  f.h.move_to(150, 110);
  // Even a delay of 0 needs a tick: the pointer move alone shows nothing.
  EXPECT_FALSE(f.tip().shown());
  f.tick(1ms);
  EXPECT_TRUE(f.tip().shown());
}

TEST(Tooltip, TextBubbleSitsCentredOnTheChosenSide) {
  // No measurer: "0123456789" is 10 × 0.6 × 12 = 72 wide, so the bubble is 88 × 28.
  struct Case {
    TooltipPosition side;
    Rect bubble;
  };
  // The bubble keeps 6 px off the anchor and shares its middle, (150, 115). Bottom: x = 150 - 88 /
  // 2 = 106, y = 130 + 6 = 136. Left: x = 100 - 6 - 88 = 6, y = 115 - 28 / 2 = 101.
  const Case cases[] = {
      {TooltipPosition::Bottom, {106, 136, 88, 28}},
      {TooltipPosition::Top, {106, 66, 88, 28}},
      {TooltipPosition::Left, {6, 101, 88, 28}},
      {TooltipPosition::Right, {206, 101, 88, 28}},
  };
  for (const Case& c : cases) {
    Fixture f(text_tip("0123456789", c.side));
    EXPECT_EQ(f.tip().bubble_rect(), c.bubble) << static_cast<int>(c.side);
  }
}

TEST(Tooltip, TextBubbleGrowsByALinePerLineFeedAndKeepsToItsLimits) {
  Fixture three(text_tip("one\ntwo\nthree"));
  EXPECT_EQ(three.tip().bubble_rect().height, 60);
  // The limit applies to the text, not to the bubble: 72 comes down to 50, and 8 of padding on
  // each side gives 66.
  Fixture narrow(text_tip("0123456789").with_max_width(50));
  EXPECT_EQ(narrow.tip().bubble_rect().width, 66);
}

// A notice cut in a status bar shows its whole text, which wraps inside the bubble's width.
TEST(Tooltip, ALineWiderThanTheBubbleTakesEveryRowItWrapsTo) {
  Fixture f(text_tip("aaaa bbbb cccc\nend").with_max_width(50).with_delay_ms(0));
  f.h.move_to(150, 110);
  f.tick(1ms);
  // 7.2 px a character: the first line wraps to three rows of 16, the second takes one.
  const Rect bubble = f.tip().bubble_rect();
  EXPECT_EQ(bubble.height, 12 + 4 * 16);
  const auto& layer = f.h.list.layers()[0];
  // The bubble's frame and one text command per line of the source: the wrapped line stays a
  // single command with a box three rows high.
  ASSERT_EQ(layer.size(), 3u);
  const auto& wrapped = std::get<dl::DrawCommand::Text>(layer[1].kind);
  const auto& last = std::get<dl::DrawCommand::Text>(layer[2].kind);
  expect_near(wrapped.box, {bubble.x + 8, bubble.y + 6, 50, 3 * 16});
  expect_near(last.box, {bubble.x + 8, bubble.y + 6 + 3 * 16, 50, 16});
  EXPECT_LE(last.box.y + last.box.height, bubble.y + bubble.height - 6);
}

TEST(Tooltip, PaintsTheTextBubbleInALayerAboveTheAnchor) {
  Fixture f(text_tip("one\ntwo").with_delay_ms(0));
  f.h.move_to(150, 110);
  f.tick(1ms);
  const std::string dump = f.h.dump();
  EXPECT_TRUE(dump.starts_with("rect 100,100 100x30 #00000000\nlayer 1\nrect ")) << dump;
  ASSERT_FALSE(f.h.list.layers().empty()) << dump;
  const auto& layer = f.h.list.layers()[0];
  ASSERT_EQ(layer.size(), 3u) << dump;
  // Lines 3 × 0.6 × 12 wide and 16 high, padded by 8 across and 6 down, the bubble 6 below the
  // anchor and centred on its middle (x = 150).
  const float line = 3 * 0.6f * 12;
  const Rect bubble{150 - (line + 16) / 2, 136, line + 16, 2 * 16 + 12};
  const auto& frame = std::get<dl::DrawCommand::RoundedRect>(layer[0].kind);
  expect_near(frame.rect, bubble);
  // No tolerance here: the painted frame and bubble_rect must be the same rectangle.
  EXPECT_EQ(frame.rect, f.tip().bubble_rect());
  EXPECT_TRUE(testing::dump_detail::line(frame).ends_with(" #1e1f22ff r=10 border=#3f4147ff/1")) << dump;
  const char* const texts[] = {"one", "two"};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& text = std::get<dl::DrawCommand::Text>(layer[i + 1].kind);
    EXPECT_EQ(text.text, texts[i]);
    expect_near(text.box, {bubble.x + 8, bubble.y + 6 + 16 * static_cast<float>(i), line, 16});
    EXPECT_EQ(testing::dump_detail::color(text.color), "#ffffffff");
    EXPECT_EQ(text.font_size, 12);
  }
}

TEST(Tooltip, WidgetBubbleShowsItsContentAndTakesAnOverlayRegionWhileShown) {
  Fixture f(Tooltip(DecoratedBox(), DecoratedBox()).with_delay_ms(0));
  // Index 1 picks the second box, the bubble's content.
  const auto content = f.h.find("DecoratedBox", 1).value();
  f.h.move_to(150, 110);
  f.tick(1ms);
  ASSERT_TRUE(f.tip().shown());
  // Content 100 × 30 inside paddings of 8, below the anchor and aligned with its left edge.
  EXPECT_EQ(f.tip().bubble_rect(), (Rect{100, 136, 116, 46}));
  EXPECT_EQ(f.h.tree.element(content)->bounds(), (Rect{108, 144, 100, 30}));
  EXPECT_TRUE(f.h.tree.overlays().empty());
  // The tick shows the bubble but registers no region; that comes with the next pointer event, so
  // this move stays on the anchor.
  f.h.move_to(151, 110);
  ASSERT_EQ(f.h.tree.overlays().size(), 1u);
  EXPECT_EQ(f.h.tree.overlays()[0].rect, (Rect{100, 136, 116, 46}));
  EXPECT_FALSE(f.h.tree.overlays()[0].modal);
  // Onto the bubble, outside the anchor: the bubble hides and gives up its region.
  f.h.move_to(150, 150);
  f.h.frame();
  EXPECT_FALSE(f.tip().shown());
  EXPECT_TRUE(f.h.tree.overlays().empty());
}

}  // namespace
}  // namespace qelt2::widgets::navigation
