/*
 * Checks the zone and resize arithmetic on plain rectangles, then a whole window inside a widget
 * harness. Fixture lays a page-sized button under the window and counts its clicks, which shows
 * whether a press was taken by the window or fell through to the page. Signals plays the page's
 * part, with the open and position signals and a count of on_close calls. A test sets a signal,
 * runs a frame so that layout sees the change, and compares with rectangles worked out for a
 * viewport that starts at 1000 by 700.
 */
#include "qelt2/widgets/overlay/floating_window.h"

#include <gtest/gtest.h>

#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/stack.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::overlay {
namespace {

using testing::WidgetHarness;
using widget::InputEvent;

TEST(FloatingWindow, ZonesCoverTheBorderBandAndTheCorners) {
  const Rect w{100, 100, 300, 200};
  struct Case {
    Point p;
    std::optional<ResizeZone> zone;
    CursorIcon cursor;
  };
  // The band runs from 95 up to but not including 405 across, so 95 hits and 405 misses. The inner
  // part starts at 105, which is why 110 has no zone. Corners end at 114 and begin again past 386
  // across and 286 down.
  const Case cases[] = {
      {{97, 150}, ResizeZone::Left, CursorIcon::WResize},
      {{95, 150}, ResizeZone::Left, CursorIcon::WResize},
      {{94, 150}, std::nullopt, CursorIcon::Default},
      {{110, 150}, std::nullopt, CursorIcon::Default},
      {{404, 200}, ResizeZone::Right, CursorIcon::EResize},
      {{405, 200}, std::nullopt, CursorIcon::Default},
      {{200, 98}, ResizeZone::Top, CursorIcon::NResize},
      {{200, 302}, ResizeZone::Bottom, CursorIcon::SResize},
      {{102, 102}, ResizeZone::TopLeft, CursorIcon::NwResize},
      {{398, 96}, ResizeZone::TopRight, CursorIcon::NeResize},
      {{113, 298}, ResizeZone::BottomLeft, CursorIcon::SwResize},
      {{398, 287}, ResizeZone::BottomRight, CursorIcon::SeResize},
      {{120, 101}, ResizeZone::Top, CursorIcon::NResize},
  };
  for (const Case& c : cases) {
    const auto zone = resize_zone_at(w, c.p);
    EXPECT_EQ(zone, c.zone) << c.p.x << "," << c.p.y;
    // The cursor is compared only where a zone was found; the Default in the other rows is not
    // checked.
    if (zone) {
      EXPECT_EQ(zone_cursor(*zone), c.cursor);
    }
  }
}

TEST(FloatingWindow, EveryZoneMovesOnlyItsOwnEdgesWithinTheLimits) {
  // The right edge lies at 400 and the bottom at 300; both have to stay there in the cases that
  // drag the left or the top.
  const Rect w{100, 100, 300, 200};
  // The last case runs into the maximum: 2200 px to the left asks for a width of 2500, gets 1000,
  // and x becomes 100 + 300 - 1000 = -600.
  const ResizeLimits limits{100, 1000, 80, 700};
  struct Case {
    ResizeZone zone;
    Point to;
    Rect expected;
  };
  // Every drag starts at (200, 200) and ends 50 right and 30 down, or at `to`.
  const Case cases[] = {
      {ResizeZone::Left, {250, 230}, {150, 100, 250, 200}},
      {ResizeZone::Right, {250, 230}, {100, 100, 350, 200}},
      {ResizeZone::Top, {250, 230}, {100, 130, 300, 170}},
      {ResizeZone::Bottom, {250, 230}, {100, 100, 300, 230}},
      {ResizeZone::TopLeft, {250, 230}, {150, 130, 250, 170}},
      {ResizeZone::TopRight, {250, 230}, {100, 130, 350, 170}},
      {ResizeZone::BottomLeft, {250, 230}, {150, 100, 250, 230}},
      {ResizeZone::BottomRight, {250, 230}, {100, 100, 350, 230}},
      // The left edge stops with the width at its minimum; the right edge never moves.
      {ResizeZone::Left, {600, 200}, {300, 100, 100, 200}},
      {ResizeZone::TopLeft, {-2000, -2000}, {-600, -400, 1000, 700}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resize_step({c.zone, {200, 200}, w}, c.to, limits), c.expected) << static_cast<int>(c.zone);
  }
  // Limits that cross keep the minimum.
  EXPECT_EQ(resize_step({ResizeZone::Right, {200, 200}, w}, {0, 0}, {300, 200, 250, 100}),
            (Rect{100, 100, 300, 250}));
}

// A page button under the whole window and a floating window over it.
struct Fixture {
  // The box's fixed 200 by 100 makes the heights of windows sized by their content predictable.
  // The click callback captures this, so a Fixture has to stay where it was built.
  explicit Fixture(FloatingWindow window)
      : h({.sheet = "DecoratedBox { width: 200px; height: 100px; } .page { width: 1000px; height: 700px; }", .viewport = {1000, 700}, .measurer = false}) {
    // The button comes first in the stack and so lies under the window.
    h.mount(containers::Stack(
        input::Button("Page").class_("page").with_on_click(Callback<>([this] { ++page_clicks; })), std::move(window)));
    h.frame();
  }
  FloatingWindowElement& window() { return h.element<FloatingWindowElement>("FloatingWindow"); }
  void drag(Point from, Point to) {
    h.press(from.x, from.y);
    h.move_to(to.x, to.y);
    h.release(to.x, to.y);
    // Layout runs once more after the release, so that rectangles read next are up to date.
    h.frame();
  }

  WidgetHarness h;
  int page_clicks = 0;
};

// Has to outlive the Fixture that uses its window, because the on_close callback points back here;
// the tests therefore declare it first. They also rely on a copied signal sharing its state, so
// that setting open here opens the window.
struct Signals {
  signal::Signal<bool> open{false};
  signal::Signal<Point> position{Point{100, 100}};
  int closes = 0;
  FloatingWindow window(Size size) {
    return FloatingWindow("Window", open, position, size)
        .with_closable(true)
        .with_on_close(Callback<>([this] { ++closes; }))
        .child(containers::DecoratedBox());
  }
};

TEST(FloatingWindow, CentresWhenItOpensByItsSizeOrOnceTheContentIsMeasured) {
  Signals fixed;
  Fixture a(fixed.window({400, 300}).with_center_on_open(true));
  fixed.open.set(true);
  a.h.frame();
  // (1000 - 400) / 2 = 300 and (700 - 300) / 2 = 200.
  EXPECT_EQ(fixed.position.get_untracked(), (Point{300, 200}));
  EXPECT_EQ(a.window().window_rect(), (Rect{300, 200, 400, 300}));

  Signals content;
  Fixture b(content.window({480, 0}).with_center_on_open(true));
  content.open.set(true);
  b.h.frame();
  // 36 + 2 × 12 + 100 high; the content lies in the content area.
  EXPECT_EQ(b.window().window_rect(), (Rect{260, 270, 480, 160}));
  // Offset from the window by the padding of 12, and down by the title bar as well: 270 + 36 + 12
  // = 318.
  EXPECT_EQ(b.h.element<widget::Element>("DecoratedBox").bounds(), (Rect{272, 318, 200, 100}));
  ASSERT_EQ(b.h.tree.overlays().size(), 1u);
  EXPECT_FALSE(b.h.tree.overlays()[0].modal);
  EXPECT_EQ(b.h.tree.overlays()[0].rect, (Rect{260, 270, 480, 160}));
}

TEST(FloatingWindow, AWindowWithoutContentOrTallerThanTheViewportStillOpensCentred) {
  signal::Signal<bool> open{false};
  signal::Signal<Point> position{Point{}};
  Fixture empty(FloatingWindow("Empty", open, position, {480, 0}).with_center_on_open(true));
  open.set(true);
  empty.h.frame();
  // 36 + 2 × 12 high, nothing inside.
  EXPECT_EQ(empty.window().window_rect(), (Rect{260, 320, 480, 60}));

  Signals tall;
  Fixture f(tall.window({1150, 1020}).with_center_on_open(true));
  tall.open.set(true);
  f.h.frame();
  // The height is cut to 700 - 2 × 40 = 620 and centred at 40. The width is not cut, and x stops
  // at 0 instead of -75.
  EXPECT_EQ(f.window().window_rect(), (Rect{0, 40, 1150, 620}));
}

// Centred at its first opening only: the user's position survives closing and reopening, and
// comes back into the area when the area shrank meanwhile or while it is open.
TEST(FloatingWindow, CentredOnceItKeepsTheDraggedPositionWithinTheArea) {
  Signals s;
  Fixture f(s.window({400, 300}).with_center_once(true));
  f.h.frame();
  EXPECT_EQ(s.position.get_untracked(), (Point{100, 100})) << "not centred while closed";
  s.open.set(true);
  f.h.frame();
  EXPECT_EQ(s.position.get_untracked(), (Point{300, 200}));
  // Grabs the title bar 100 px in and 10 px down, so the window lands at (650 - 100, 410 - 10).
  f.drag({400, 210}, {650, 410});
  EXPECT_EQ(s.position.get_untracked(), (Point{550, 400}));
  // Needs the frame between the two changes: an opening is noticed only when a layout pass has
  // seen the window closed.
  const auto reopen = [&] {
    s.open.set(false);
    f.h.frame();
    s.open.set(true);
    f.h.frame();
  };
  reopen();
  // The window ends at (950, 700), which still just fits, so nothing pulls it back.
  EXPECT_EQ(s.position.get_untracked(), (Point{550, 400}));

  s.open.set(false);
  f.h.frame();
  // The area shrinks while the window is closed, so the correction comes at the next opening: 800
  // - 400 = 400 and 600 - 300 = 300.
  f.h.viewport = {800, 600};
  f.h.tree.layout_state().viewport_size = f.h.viewport;
  f.h.frame();
  s.open.set(true);
  f.h.frame();
  EXPECT_EQ(s.position.get_untracked(), (Point{400, 300}));

  // This time the window is open and has to move at once, without being reopened.
  f.h.viewport = {700, 500};
  f.h.tree.layout_state().viewport_size = f.h.viewport;
  f.h.frame();
  EXPECT_EQ(s.position.get_untracked(), (Point{300, 200}));
}

TEST(FloatingWindow, AMovedWindowIsCentredAgainOnlyAfterClosingAndOpening) {
  Signals s;
  Fixture f(s.window({400, 300}).with_center_on_open(true));
  s.open.set(true);
  f.h.frame();
  f.drag({400, 210}, {300, 110});
  EXPECT_EQ(s.position.get_untracked(), (Point{200, 100}));
  // One more frame without a change shows that the centring request was used up and does not undo
  // the drag.
  f.h.frame();
  EXPECT_EQ(s.position.get_untracked(), (Point{200, 100}));
  s.open.set(false);
  f.h.frame();
  s.open.set(true);
  f.h.frame();
  EXPECT_EQ(s.position.get_untracked(), (Point{300, 200}));
}

TEST(FloatingWindow, DraggingKeepsPartOfTheTitleBarInTheWindow) {
  Signals s;
  Fixture f(s.window({400, 300}));
  s.open.set(true);
  f.h.frame();
  // The grab offset is (50, 10), so the pointer asks for (1450, 890) and both axes hit their upper
  // limit.
  f.drag({150, 110}, {1500, 900});
  EXPECT_EQ(s.position.get_untracked(), (Point{1000 - 48, 700 - 36}));
  // A spot on the part of the title bar that is still inside, which proves that the window can be
  // taken back.
  const Point grab{1000 - 48 + 10, 700 - 36 + 10};
  f.drag(grab, {-2000, -500});
  EXPECT_EQ(s.position.get_untracked(), (Point{48 - 400, 0}));
  EXPECT_FALSE(f.window().moving());
}

TEST(FloatingWindow, ResizesFromTheLeftWithTheRightEdgeFixed) {
  Signals s;
  signal::Signal<Size> bound{Size{}};
  Fixture f(s.window({400, 300}).with_resizable(true).with_size_binding(bound));
  s.open.set(true);
  f.h.frame();
  // 3 px outside the left border.
  f.h.press(97, 250);
  // Checked before the release, which clears the zone.
  EXPECT_EQ(f.window().resizing(), ResizeZone::Left);
  EXPECT_EQ(f.h.tree.input().cursor, CursorIcon::WResize);
  // 400 px to the right would make the width 0, so it stops at the minimum of 100 and the right
  // edge stays at 500.
  f.h.move_to(497, 250);
  f.h.release(497, 250);
  f.h.frame();
  EXPECT_EQ(f.window().window_rect(), (Rect{400, 100, 100, 300}));
  EXPECT_EQ(bound.get_untracked(), (Size{100, 300}));
  EXPECT_EQ(f.h.tree.overlays().at(0).rect, (Rect{400, 100, 100, 300}));
  // The press lay outside the border, yet the resize band took it from the page.
  EXPECT_EQ(f.page_clicks, 0);
}

TEST(FloatingWindow, AWindowMovedAndClosedByItsPageLeavesThePageUsableWhereItWas) {
  Signals s;
  Fixture f(s.window({400, 300}));
  s.open.set(true);
  f.h.frame();
  f.drag({300, 118}, {500, 318});
  s.open.set(false);
  f.h.frame();
  EXPECT_TRUE(f.h.tree.overlays().empty());
  // The window was last at (300, 300), so this point was inside it until it closed.
  f.h.press(500, 400);
  f.h.release(500, 400);
  EXPECT_EQ(f.page_clicks, 1);
}

TEST(FloatingWindow, APressBesideAFixedWindowReachesThePage) {
  Signals s;
  Fixture f(s.window({400, 300}));
  s.open.set(true);
  f.h.frame();
  // The same point starts a resize when the window is resizable.
  f.h.press(97, 250);
  f.h.release(97, 250);
  EXPECT_EQ(f.window().resizing(), std::nullopt);
  EXPECT_EQ(f.page_clicks, 1);
}

TEST(FloatingWindow, ARebuiltPageKeepsTheUsersSizeUntilItAsksForAnother) {
  Signals s;
  Fixture f(s.window({400, 300}).with_resizable(true));
  s.open.set(true);
  f.h.frame();
  // Starts 1 px inside the bottom right corner, so both sides grow, by 100 and 50.
  f.drag({499, 399}, {599, 449});
  EXPECT_EQ(f.window().current_size(), (Size{500, 350}));
  widget::UpdateCtx ctx;
  // Stands in for a page rebuild that asks for the same size as before; the next update asks for a
  // different one and wins over the drag.
  f.window().update(s.window({400, 300}).with_resizable(true), ctx);
  EXPECT_EQ(f.window().current_size(), (Size{500, 350}));
  f.window().update(s.window({600, 400}).with_resizable(true), ctx);
  EXPECT_EQ(f.window().current_size(), (Size{600, 400}));
}

TEST(FloatingWindow, TheCloseButtonRunsOnCloseAndThePagesCloseDoesNot) {
  Signals s;
  Fixture f(s.window({400, 300}));
  s.open.set(true);
  f.h.frame();
  // Taken before the pointer comes near, to compare with the reopened window.
  const std::string unhovered = f.h.dump();
  // Close button at (468, 104, 28, 28).
  f.h.move_to(480, 115);
  // A right press on the button must not close the window.
  f.h.send({widget::InputEvent::MouseDown{widget::MouseButtonKind::Right, {480, 115}}});
  EXPECT_TRUE(s.open.get_untracked());
  // No release is sent: the button going down is enough to close.
  f.h.press(480, 115);
  EXPECT_FALSE(s.open.get_untracked());
  EXPECT_EQ(s.closes, 1);
  f.h.frame();
  EXPECT_TRUE(f.h.tree.overlays().empty());
  s.open.set(true);
  f.h.frame();
  // The hover of the closing press left with the window.
  EXPECT_EQ(f.h.dump(), unhovered);
  // Here the page closes the window itself, so the count of on_close calls stays at 1.
  s.open.set(false);
  f.h.frame();
  EXPECT_EQ(s.closes, 1);
  EXPECT_TRUE(f.h.tree.overlays().empty());
  EXPECT_FALSE(f.window().is_visible());
}

}  // namespace
}  // namespace qelt2::widgets::overlay
