/*
 * Checks the portal's placement as plain arithmetic, then its behaviour in a harness window of
 * 1000 × 700. The fixture logs each callback as a word, so one string shows both who got a click
 * and in which order. Tests built on it start with the portal already open. The last test drives a
 * bare element without a tree.
 */
#include "qelt2/widgets/overlay/portal.h"

#include <gtest/gtest.h>

#include <limits>

#include "qelt2/widgets/containers/stack.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::overlay {
namespace {

using testing::WidgetHarness;
using widget::InputEvent;

TEST(Portal, ContentSitsAtItsAnchorWithoutClamping) {
  const Size view{1000, 700};
  struct Case {
    PortalAnchor anchor;
    Size content;
    Rect expected;
  };
  // The last case is larger than the view: (1000 - 1200) / 2 = -100 and (700 - 900) / 2 = -100.
  const Case cases[] = {
      {PortalAnchor::Center, {380, 200}, {310, 250, 380, 200}},
      {PortalAnchor::BottomRight, {380, 200}, {1000 - 380 - 24, 700 - 200 - 16, 380, 200}},
      {PortalAnchor::TopRight, {380, 200}, {1000 - 380 - 24, 16, 380, 200}},
      {PortalAnchor::BottomLeft, {380, 200}, {24, 700 - 200 - 16, 380, 200}},
      {PortalAnchor::Center, {1200, 900}, {-100, -100, 1200, 900}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(portal_content_rect(c.anchor, 16, 24, c.content, view), c.expected) << static_cast<int>(c.anchor);
  }
}

// A page button under the whole window; the portal holds one 200 × 100 button.
struct Fixture {
  explicit Fixture(bool modal)
      : h({.sheet = ".inside { width: 200px; height: 100px; }", .viewport = {1000, 700}, .measurer = false}) {
    h.mount(containers::Stack(
        input::Button("Page").with_on_click(Callback<>([this] { log += "page "; })),
        Portal(open)
            .with_modal(modal)
            .with_anchor(PortalAnchor::BottomRight, 16, 24)
            .with_backdrop(Color{0, 0, 0, 0.4f})
            .with_on_close(Callback<>([this] { log += "close "; }))
            .child(input::Button("Inside").class_("inside").with_on_click(Callback<>([this] { log += "inside "; })))));
    h.frame();
    // Mounted closed and opened after a first frame, so the portal appears through the signal's
    // change rather than at mount.
    open.set(true);
    h.frame();
  }
  void click(float x, float y) {
    h.press(x, y);
    h.release(x, y);
  }
  PortalElement& portal() { return h.element<PortalElement>("Portal"); }

  signal::Signal<bool> open{false};
  std::string log;
  // Declared last and so destroyed first, while the signal and the log that the callbacks reach
  // through this still exist.
  WidgetHarness h;
};

TEST(Portal, ModalItTakesThePagesClicksAndClosesOnAPressOutside) {
  Fixture f(true);
  // Index 1 is the button inside the portal, the page's own being 0. At 200 × 100 it sits at x =
  // 1000 - 24 - 200 = 776 and y = 700 - 16 - 100 = 584.
  const Rect inside = f.h.element<widget::Element>("Button", 1).bounds();
  EXPECT_EQ(inside.x, 1000 - 24 - inside.width);
  EXPECT_EQ(inside.y, 700 - 16 - inside.height);
  EXPECT_EQ(f.portal().content_rect(), inside);
  ASSERT_EQ(f.h.tree.overlays().size(), 1u);
  EXPECT_EQ(f.h.tree.overlays()[0].rect, (Rect{0, 0, 1000, 700}));
  f.click(inside.x + 5, inside.y + 5);
  EXPECT_EQ(f.log, "inside ");
  EXPECT_TRUE(f.open.get_untracked());
  // The point lies over the page button, yet the log gains "close" and no "page": the modal region
  // took the click.
  f.click(10, 10);
  EXPECT_EQ(f.log, "inside close ");
  EXPECT_FALSE(f.open.get_untracked());
  f.h.frame();
  EXPECT_TRUE(f.h.tree.overlays().empty());
  f.click(10, 10);
  EXPECT_EQ(f.log, "inside close page ");
}

TEST(Portal, NonModalItLetsThePageWorkAndEscapeStillCloses) {
  Fixture f(false);
  ASSERT_EQ(f.h.tree.overlays().size(), 1u);
  // Without modal the region is just the content, which leaves the rest of the window to the page.
  EXPECT_EQ(f.h.tree.overlays()[0].rect, f.h.element<widget::Element>("Button", 1).bounds());
  f.click(10, 10);
  EXPECT_EQ(f.log, "page ");
  EXPECT_TRUE(f.open.get_untracked());
  EXPECT_TRUE(f.h.send({InputEvent::KeyDown{widget::KeyCode::Escape}}));
  EXPECT_EQ(f.log, "page close ");
  EXPECT_FALSE(f.open.get_untracked());
}

TEST(Portal, ClosedItPaintsNoChildAndHitsNothing) {
  Fixture f(true);
  f.open.set(false);
  f.h.frame();
  EXPECT_EQ(f.portal().max_visible_children(), 0u);
  // While open, this point would be inside the content, which spans 776 to 976 across and 584 to
  // 684 down.
  EXPECT_FALSE(f.portal().hit_test(800, 600));
  EXPECT_EQ(f.h.dump().find("Inside"), std::string::npos);
  EXPECT_EQ(f.portal().accessibility()->hidden, true);
}

// Half of an infinite width must come out as 0, not infinity; half of 800 is 400.
TEST(Portal, APercentageWidthOfAnUnboundedWindowIsZero) {
  signal::Signal<bool> open{true};
  PortalElement portal(Portal(open).with_width(SizeSpec::percent(50)));
  portal.set_viewport_size(std::numeric_limits<float>::infinity(), 500);
  EXPECT_EQ(portal.size_request(0, 0).width, 0.0f);
  portal.set_viewport_size(800, 500);
  EXPECT_EQ(portal.size_request(0, 0).width, 400.0f);
}

}  // namespace
}  // namespace qelt2::widgets::overlay
