#include "qelt2/widgets/popup/popup_panel.h"

#include <gtest/gtest.h>

#include "qelt2/widgets/containers/stack.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::popup {
namespace {

using testing::WidgetHarness;
using widget::InputEvent;

TEST(PopupPanel, CardFollowsThePlacementInsideTheWindow) {
  struct Case {
    PanelPlacement placement;
    Rect anchor;
    Size content;
    Size viewport;
    Rect expected;
  };
  const Case cases[] = {
      {PanelPlacement::BelowEnd, {900, 40, 32, 32}, {300, 100}, {1000, 700}, {632, 72, 300, 100}},
      {PanelPlacement::BelowStart, {900, 40, 32, 32}, {300, 100}, {1000, 700}, {700, 72, 300, 100}},
      {PanelPlacement::BelowStart, {10, 40, 32, 32}, {1200, 100}, {1000, 700}, {0, 72, 1200, 100}},
      {PanelPlacement::BelowStart, {10, 40, 32, 32}, {300, 600}, {1000, 700}, {10, 72, 300, 500}},
      {PanelPlacement::BelowStart, {10, 650, 32, 30}, {300, 200}, {1000, 700}, {10, 450, 300, 200}},
      {PanelPlacement::Over, {10, 20, 32, 30}, {100, 50}, {1000, 700}, {10, 20, 240, 50}},
      {PanelPlacement::BelowStart, {10, 300, 32, 30}, {300, 700}, {1000, 700}, {10, 330, 300, 370}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panel_rect(c.anchor, c.content, c.viewport, 240, 500, c.placement), c.expected)
        << c.anchor.x << "," << c.anchor.y;
  }
}

// An opener button under a panel whose content is one button.
struct Fixture {
  Fixture() : h({.viewport = {600, 400}, .measurer = false}) {
    h.mount(containers::Stack(
        input::Button("Open").with_on_click(Callback<>([this] { ++opener_clicks; })),
        PopupPanel(open, anchor)
            .with_placement(PanelPlacement::BelowStart)
            .with_on_close(Callback<>([this] { ++closes; }))
            .child(input::Button("Inside").with_on_click(Callback<>([this] { ++inside_clicks; })))));
    h.frame();
  }
  void click(float x, float y) {
    h.press(x, y);
    h.release(x, y);
  }
  Rect inside_button() { return h.element<widget::Element>("Button", 1).bounds(); }

  signal::Signal<bool> open{false};
  signal::Signal<Rect> anchor{Rect{100, 50, 40, 30}};
  int opener_clicks = 0;
  int inside_clicks = 0;
  int closes = 0;
  WidgetHarness h;
};

TEST(PopupPanel, OpensFromItsSignalAndAnEarlyEscapeClosesIt) {
  Fixture f;
  EXPECT_TRUE(f.h.tree.overlays().empty());
  f.open.set(true);
  f.h.frame();
  ASSERT_EQ(f.h.tree.overlays().size(), 1u);
  EXPECT_TRUE(f.h.tree.overlays()[0].modal);
  // The content sits in the card under the anchor.
  EXPECT_EQ(f.inside_button().x, 100);
  EXPECT_EQ(f.inside_button().y, 80);
  EXPECT_TRUE(f.h.send({InputEvent::KeyDown{widget::KeyCode::Escape}}));
  EXPECT_FALSE(f.open.get_untracked());
  EXPECT_EQ(f.closes, 1);
  EXPECT_TRUE(f.h.tree.overlays().empty());
}

TEST(PopupPanel, FollowsTheAnchorWhenTheApplicationMovesIt) {
  Fixture f;
  f.open.set(true);
  f.h.frame();
  f.anchor.set(Rect{300, 100, 40, 30});
  f.h.frame();
  EXPECT_EQ(f.inside_button().x, 300);
  EXPECT_EQ(f.inside_button().y, 130);
}

TEST(PopupPanel, APressOutsideTheCardClosesAndGoesNoFurther) {
  Fixture f;
  f.open.set(true);
  f.h.frame();
  const Rect inside = f.inside_button();
  f.click(inside.x + 2, inside.y + 2);
  EXPECT_EQ(f.inside_clicks, 1);
  EXPECT_TRUE(f.open.get_untracked());
  f.click(5, 5);  // on the opener
  EXPECT_FALSE(f.open.get_untracked());
  EXPECT_EQ(f.closes, 1);
  EXPECT_EQ(f.opener_clicks, 0);
}

TEST(PopupPanel, TheFirstPressAfterTheApplicationClosesItIsNotSwallowed) {
  Fixture f;
  f.open.set(true);
  f.h.frame();
  f.open.set(false);
  f.h.frame();
  EXPECT_TRUE(f.h.tree.overlays().empty());
  f.click(5, 5);
  EXPECT_EQ(f.opener_clicks, 1);
  EXPECT_EQ(f.closes, 0);
  // Closed, the content paints nothing and takes no press.
  const Rect inside = f.inside_button();
  f.click(inside.x + 2, inside.y + 2);
  EXPECT_EQ(f.inside_clicks, 0);
  EXPECT_NE(f.h.dump().find("clip 0,0 0x0"), std::string::npos) << f.h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::popup
