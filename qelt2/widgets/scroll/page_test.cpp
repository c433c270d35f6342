/*
 * Drives a page through the widget tree with keys, touches, wheel steps and reconciles, then
 * advances time by hand and checks offsets, flags and the dumped display list. The offset and the
 * drawn position are checked apart, because they differ while an edge spring runs. Most tests use
 * a 300 px high view over 1000 px of content, so the bottom is at offset 700. Animations move only
 * when a test ticks them, which makes positions in mid motion repeatable.
 */
#include "qelt2/widgets/scroll/page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::scroll {
namespace {

using namespace std::chrono_literals;
using testing::Block;
using widget::InputEvent;
using widget::KeyCode;
using widgets::testing::HarnessOptions;
using widgets::testing::WidgetHarness;

// A sixtieth of a second, rounded up: 18 frames just cover the 0.3 s of a smooth scroll.
constexpr std::chrono::nanoseconds kFrame{16'666'667};

struct Fixture {
  explicit Fixture(float content_height, std::string_view sheet = {})
      : h(HarnessOptions{.sheet = sheet, .viewport = {400, 300}}) {
    h.mount(Page(Block(400, content_height)));
    h.frame();
  }
  PageElement& page() { return h.element<PageElement>(PageElement::TYPE_NAME); }
  float y() { return page().scroll_offset().y; }
  // As a rebuilt parent does: the page first, then its content.
  void reconcile(Page widget) {
    // The page handles its scroll request here, before the content is rebuilt and the frame
    // measures it.
    h.tree.reconcile(*h.tree.root(), widget);
    h.tree.rebuild_subtree(*h.tree.root(), widget.children());
    h.frame();
  }
  bool key(KeyCode code) { return h.tree.deliver_event(*h.tree.root(), {InputEvent::KeyDown{code}}); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) h.tree.tick_animations(kFrame);
  }
  // Frames while the tree asks for them; the seconds that took.
  float run_until_idle() {
    // The loop gives up after 10 s, so an animation that never ends fails a check instead of
    // hanging the test.
    float t = 0;
    while (t < 10 && h.tree.tick_animations(kFrame)) t += 1.0f / 60;
    return t;
  }
  WidgetHarness h;
};

TEST(Page, ScrollToBottomAnimatesToEachNewBottomAndIgnoresHalfPixelSteps) {
  Fixture f(1000);
  f.reconcile(Page(Block(400, 1000)).with_scroll_to(ScrollTo::bottom()));
  EXPECT_TRUE(f.page().smooth_scrolling());
  f.ticks(9);  // 0.15 s of an ease-out: well past half way
  // A cubic ease-out at half its time has covered 1 - 0.5^3 = 0.875 of the way, about 612 of 700
  // px.
  EXPECT_GT(f.y(), 350);
  EXPECT_LT(f.y(), 700);
  f.ticks(10);
  EXPECT_EQ(f.y(), 700);
  EXPECT_FALSE(f.page().smooth_scrolling());

  // This request still sees the old bottom of 700, where the page already is, so it starts
  // nothing.
  f.reconcile(Page(Block(400, 1300)).with_scroll_to(ScrollTo::bottom()));
  f.reconcile(Page(Block(400, 1300)).with_scroll_to(ScrollTo::bottom()));  // content measured: bottom is 1000
  f.ticks(20);
  EXPECT_EQ(f.y(), 1000);
  // 999.6 is 0.4 px from 1000, under the half pixel a tween needs.
  f.reconcile(Page(Block(400, 1300)).with_scroll_to(ScrollTo::at(999.6f)));
  EXPECT_FALSE(f.page().smooth_scrolling());
  f.reconcile(Page(Block(400, 1300)).with_scroll_to(ScrollTo::at(-40)));
  f.ticks(20);
  EXPECT_EQ(f.y(), 0);
}

TEST(Page, ASecondKeyRestartsTheTweenFromWhereTheFirstHasGot) {
  Fixture f(1000);
  EXPECT_TRUE(f.key(KeyCode::End));
  f.ticks(6);
  const float reached = f.y();
  EXPECT_GT(reached, 0);
  EXPECT_TRUE(f.key(KeyCode::Home));
  // One nanosecond gets the new tween going without moving it noticeably, which exposes its
  // starting point.
  f.h.tree.tick_animations(1ns);
  EXPECT_NEAR(f.y(), reached, 1);
  f.ticks(20);
  EXPECT_EQ(f.y(), 0);
  // The key has no target on this page and stays unhandled, free for others.
  EXPECT_FALSE(f.key(KeyCode::Left));
}

TEST(Page, TouchPullsUpToFiftyPixelsPastTheTopAndTheReleaseSnapsBack) {
  Fixture f(1000);
  EXPECT_TRUE(f.h.send({InputEvent::TouchStart{1, {200, 100}}}));
  // The finger moves 80 px down, which would give -80.
  EXPECT_TRUE(f.h.send({InputEvent::TouchMove{1, {200, 180}}}));
  EXPECT_EQ(f.y(), -50);
  EXPECT_TRUE(f.h.send({InputEvent::TouchEnd{1, {200, 180}}}));
  EXPECT_TRUE(f.page().bouncing());
  // The release leaves no spring offset, so a single tick settles the page.
  f.ticks(1);
  EXPECT_EQ(f.y(), 0);
  EXPECT_FALSE(f.page().bouncing());
}

TEST(Page, InertiaIntoTheBottomBecomesASpringAnchoredThereWithBalancedTransforms) {
  Fixture f(1000);
  f.key(KeyCode::End);
  f.ticks(20);
  // Starts 100 px short of the bottom, near enough for the flick to run into it.
  f.reconcile(Page(Block(400, 1000)).with_scroll_to(ScrollTo::at(600)));
  f.ticks(20);
  ASSERT_EQ(f.y(), 600);
  // A fast flick downwards.
  f.h.send({InputEvent::TouchStart{1, {200, 250}}});
  // Four moves of 20 px bring the offset to 680. The speed grows as 20 * 7.5 + 0.7 * old: 150,
  // 255, 328.5, about 380 px/s, enough to cover the last 20 px in a few frames.
  for (int i = 1; i <= 4; ++i) f.h.send({InputEvent::TouchMove{1, {200, 250.0f - 20 * i}}});
  f.h.send({InputEvent::TouchEnd{1, {200, 170}}});
  ASSERT_TRUE(f.page().momentum());
  float furthest = 0;
  bool sprang = false;
  for (int i = 0; i < 240 && (f.page().momentum() || f.page().bouncing()); ++i) {
    f.ticks(1);
    furthest = std::max(furthest, f.y());
    if (f.page().bouncing()) {
      sprang = true;
      f.h.frame();
      const std::string dump = f.h.dump();
      const auto count = [&](std::string_view what) {
        std::size_t n = 0;
        for (auto at = dump.find(what); at != std::string::npos; at = dump.find(what, at + 1)) ++n;
        return n;
      };
      EXPECT_EQ(count("transform 1,0,0,1,0,-700"), 1u) << dump;  // the content stays at the edge
      // The pop has to come exactly once during a bounce too, or later painting would stay
      // shifted.
      EXPECT_EQ(count("pop_transform"), 1u);
    }
  }
  EXPECT_TRUE(sprang);
  // The offset itself does overshoot, though by no more than the 100 px limit.
  EXPECT_GT(furthest, 700);
  EXPECT_LE(furthest, 800);
  EXPECT_EQ(f.y(), 700);
}

TEST(Page, StylePaddingMovesTheBarInsideIt) {
  Fixture f(1000, "Page { padding-left: 16px; padding-right: 16px; padding-top: 16px; padding-bottom: 16px; }");
  f.h.send({InputEvent::MouseWheel{-10, 0, {200, 150}}});
  f.h.frame();
  // The view is 268 high over 1000: a thumb of 71.8 px in a track from y 16, at x 400 - 16 - 8.
  const std::string dump = f.h.dump();
  EXPECT_NE(dump.find("rect 376,"), std::string::npos) << dump;
  // The value read out is the vertical offset as text, here after one wheel step of 10 px.
  EXPECT_EQ(f.page().accessibility()->value, "10");
  EXPECT_EQ(f.page().accessibility()->name, "Scrollable area");
}

TEST(Page, ScrolledContentIsHiddenUnderTheTopAndBottomPaddingButNotTheSides) {
  Fixture f(1000, "Page { padding-left: 16px; padding-right: 16px; padding-top: 24px; padding-bottom: 8px; }");
  const std::string dump = f.h.dump();
  // 300 - 24 - 8 = 268 px from y 24, yet the full 400 px across in spite of the side padding.
  EXPECT_NE(dump.find("clip 0,24 400x268"), std::string::npos) << dump;
}

// Where the content is drawn: the offset its translation shows.
float shown_y(WidgetHarness& h) {
  h.frame();
  const std::string dump = h.dump();
  const std::string_view mark = "transform 1,0,0,1,0,";
  const auto at = dump.find(mark);
  // The dump holds the negative of the offset: "-700" gives 700. Without a matching transform the
  // content counts as unscrolled.
  return at == std::string::npos ? 0.0f : -std::stof(dump.substr(at + mark.size()));
}

TEST(Page, ABurstOfWheelStepsOnSlowFramesMovesTheContentOneWayAndSettles) {
  Fixture f(2300);  // the last 2000 px scroll
  constexpr std::chrono::nanoseconds kSlowFrame = 150ms;
  const auto notch = [&](float delta) { return f.h.send({InputEvent::MouseWheel{delta, 0, {200, 150}}}); };
  float last = 0;
  const auto watch = [&] {
    // The 150 ms go to the spring in small steps; taken as one, they would make it swing ever
    // wider.
    f.h.tree.tick_animations(kSlowFrame);
    const float shown = shown_y(f.h);
    // The drawn position must never go back during the burst; the margin is for rounding.
    EXPECT_GE(shown, last - 0.01f);
    EXPECT_GE(f.y(), 0);
    EXPECT_LE(f.y(), 2000 + 100);  // the thumb never runs past the pull limit
    last = shown;
  };
  // 40 notches 50 ms apart, three to each slow frame.
  for (int i = 0; i < 40; ++i) {
    notch(-40);
    if (i % 3 == 2) watch();
  }
  // The frame limit ends the loop even if the page never settles, and the next check then fails.
  for (int frames = 0; frames < 60 && (f.page().momentum() || f.page().bouncing()); ++frames) watch();
  EXPECT_FALSE(f.page().momentum() || f.page().bouncing());
  EXPECT_EQ(f.y(), 2000);

  // Back up at once, even while the edge spring of a second burst still runs.
  for (int i = 0; i < 10; ++i) notch(40);
  f.run_until_idle();
  // 40 steps of 40 px with no tick between them bring the page near the bottom with enough speed
  // to cross it.
  for (int i = 0; i < 40; ++i) notch(-40);
  while (!f.page().bouncing() && f.page().momentum()) f.h.tree.tick_animations(kFrame);
  ASSERT_TRUE(f.page().bouncing());
  ASSERT_TRUE(notch(40));
  EXPECT_FALSE(f.page().bouncing());
  // The step back counts from the edge at 2000, where the content is shown, and not from the
  // overshot offset.
  EXPECT_FLOAT_EQ(f.y(), 2000 - 40);
}

TEST(Page, TheOverlayBarStartsHiddenShowsWhileScrolledAndRestsFullyHiddenWhenIdle) {
  Fixture f(1000);
  // The bar is 8 px wide at the right edge, so it would be drawn at x 400 - 8 = 392.
  EXPECT_EQ(f.h.dump().find("rect 392,"), std::string::npos) << f.h.dump();
  f.key(KeyCode::Down);
  f.ticks(6);
  f.h.frame();
  EXPECT_NE(f.h.dump().find("rect 392,"), std::string::npos) << f.h.dump();
  f.run_until_idle();
  f.h.frame();
  // Exactly zero, not just faint: the bar must also be gone from the display list.
  EXPECT_EQ(f.page().opacity(), 0);
  EXPECT_EQ(f.h.dump().find("rect 392,"), std::string::npos) << f.h.dump();
}

TEST(Page, WhenEverythingSettlesTheTreeStopsAskingForFramesWithinAboutOnePointThreeSeconds) {
  Fixture f(1000);
  f.h.send({InputEvent::MouseWheel{-40, 0, {200, 150}}});
  EXPECT_FALSE(f.h.tree.animating().empty());
  const float t = f.run_until_idle();
  EXPECT_TRUE(f.h.tree.animating().empty());
  EXPECT_EQ(f.page().opacity(), 0);
  // A 40 px step gives 300 px/s, which takes ln(600) / -ln(0.98), about 317 sixtieths, to fall to
  // 0.5. Hold and fade add some 1.3 s, so 8 s leaves room.
  EXPECT_LT(t, 8.0f);  // about 5.3 s of coasting at the default friction
  // Once the inertia stopped, at most 1 s of hold and 1/3 s of fading remain.
  Fixture g(1000);
  g.key(KeyCode::Down);
  // Adds up the 0.3 s tween, 1 s of hold, a third of a second of fading and 0.05 s of slack; no
  // inertia is involved.
  EXPECT_LT(g.run_until_idle(), 0.3f + 1.0f + 0.34f + 0.05f);
}

}  // namespace
}  // namespace qelt2::widgets::scroll
