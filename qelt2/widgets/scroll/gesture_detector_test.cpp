#include "qelt2/widgets/scroll/gesture_detector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::scroll {
namespace {

using testing::Block;
using widget::InputEvent;
using widget::MouseButtonKind;
using widgets::testing::WidgetHarness;

// A 100 x 40 detector at the top-left corner that logs every callback.
struct Fixture {
  Fixture() {
    auto log_of = [this](std::string name) {
      return [this, name](auto... args) {
        std::string line = name;
        ((line += " " + fmt_arg(args)), ...);
        log.push_back(line);
      };
    };
    h.mount(containers::Column().child(
        GestureDetector(Block(100, 40))
            .with_on_click(Callback<>(log_of("click")))
            .with_on_click_at(Callback<float, float>(log_of("click_at")))
            .with_on_double_click(Callback<>(log_of("double")))
            .with_on_hover(Callback<bool>(log_of("hover")))
            .with_on_press(Callback<float, float>(log_of("press")))
            .with_on_release(Callback<float, float>(log_of("release")))));
    h.frame();
  }
  static std::string fmt_arg(float v) { return std::to_string(static_cast<int>(v)); }
  static std::string fmt_arg(bool v) { return v ? "true" : "false"; }

  std::vector<std::string> log;
  WidgetHarness h;
};

TEST(GestureDetector, AClickIsAPressAndAReleaseInside) {
  Fixture f;
  EXPECT_TRUE(f.h.press(10, 10));
  EXPECT_TRUE(f.h.release(20, 30));
  EXPECT_EQ(f.log, (std::vector<std::string>{"press 10 10", "release 20 30", "click", "click_at 20 30"}));
}

TEST(GestureDetector, ReleasingOutsideEndsThePressWithoutAClick) {
  Fixture f;
  f.h.press(10, 10);
  f.h.release(300, 200);
  EXPECT_EQ(f.log, (std::vector<std::string>{"press 10 10", "release 300 200"}));
  f.log.clear();
  EXPECT_FALSE(f.h.press(300, 200));
  EXPECT_FALSE(f.h.release(10, 10));  // pressed outside: nothing
  EXPECT_FALSE(f.h.send({InputEvent::MouseDown{MouseButtonKind::Right, {10, 10}}}));
  EXPECT_TRUE(f.log.empty());
}

TEST(GestureDetector, HoverIsReportedOnChangesWithThePointerCursor) {
  Fixture f;
  EXPECT_TRUE(f.h.move_to(10, 10));
  EXPECT_EQ(f.h.tree.input().cursor, CursorIcon::Pointer);
  EXPECT_TRUE(f.h.move_to(12, 10));
  EXPECT_FALSE(f.h.move_to(200, 10));
  EXPECT_EQ(f.log, (std::vector<std::string>{"hover true", "hover false"}));
}

TEST(GestureDetector, DoubleClicksInsideAndTheBackButton) {
  WidgetHarness h;
  int doubles = 0;
  bool consume = true;
  h.mount(containers::Column().child(GestureDetector(Block(100, 40))
                                         .with_on_double_click(Callback<>([&] { ++doubles; }))
                                         .with_on_back([&] { return consume; })));
  h.frame();
  EXPECT_TRUE(h.send({InputEvent::DoubleClick{MouseButtonKind::Right, {5, 5}}}));
  EXPECT_FALSE(h.send({InputEvent::DoubleClick{MouseButtonKind::Left, {5, 200}}}));
  EXPECT_EQ(doubles, 1);
  EXPECT_TRUE(h.send({InputEvent::BackPressed{}}));
  consume = false;
  EXPECT_FALSE(h.send({InputEvent::BackPressed{}}));
}

TEST(GestureDetector, WhenFocusedEnterAndSpaceClickAtTheCentreAndOtherKeysDoNothing) {
  Fixture f;
  struct Case {
    widget::KeyCode key;
    bool focused;
    std::vector<std::string> log;
  };
  const std::vector<std::string> click{"click", "click_at 50 20"};
  const Case cases[] = {
      {widget::KeyCode::Enter, false, {}},
      {widget::KeyCode::Space, false, {}},
      {widget::KeyCode::Enter, true, click},
      {widget::KeyCode::Space, true, click},
      {widget::KeyCode::Escape, true, {}},
      {widget::KeyCode::A, true, {}},
      {widget::KeyCode::Tab, true, {}},
  };
  const NodeId id = f.h.find(GestureDetectorElement::TYPE_NAME).value();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << widget::debug_text(InputEvent{InputEvent::KeyDown{c.key}}) << " focused " << c.focused);
    f.h.tree.deliver_event(id, {c.focused ? InputEvent{InputEvent::FocusGained{}} : InputEvent{InputEvent::FocusLost{}}});
    f.h.tree.input().focused = c.focused ? std::optional(id) : std::nullopt;
    f.log.clear();
    EXPECT_EQ(f.h.key(c.key), !c.log.empty());
    EXPECT_EQ(f.log, c.log);
  }
}

TEST(GestureDetector, EscapeDropsAHeldPressSoTheReleaseDoesNotClick) {
  Fixture f;
  f.h.press(10, 10);
  f.h.key(widget::KeyCode::Escape);
  EXPECT_FALSE(f.h.release(10, 10));
  EXPECT_EQ(f.log, (std::vector<std::string>{"press 10 10"}));
}

TEST(GestureDetector, WithAClickItIsANamedButtonThatTabReachesAndRingsWhileFocused) {
  WidgetHarness h({.sheet = "GestureDetector:focus { outline-width: 2; }"});
  int clicks = 0;
  h.mount(containers::Column()
              .child(GestureDetector(Block(100, 40)).with_on_hover(Callback<bool>([](bool) {})))
              .child(GestureDetector(Block(100, 40)).with_accessible_name("Open").with_on_click(Callback<>([&] { ++clicks; })))
              .child(GestureDetector(Block(100, 40)).with_on_click_in(Callback<float, float, widget::Element::Rect>(
                  [&](float, float, widget::Element::Rect) { ++clicks; }))));
  h.frame();
  const auto node = [&](std::size_t nth) { return h.find(GestureDetectorElement::TYPE_NAME, nth).value(); };
  EXPECT_EQ(h.tree.element(node(0))->accessibility(), std::nullopt);
  const auto named = h.tree.element(node(1))->accessibility().value();
  EXPECT_EQ(named.role, widget::A11yRole::Button);
  EXPECT_EQ(named.name, "Open");
  EXPECT_EQ(h.tree.element(node(2))->accessibility()->name, std::nullopt);
  EXPECT_EQ(h.dump().find("outline"), std::string::npos);

  EXPECT_EQ(h.tab(), node(1));
  EXPECT_TRUE(h.tree.element(node(1))->accessibility()->focused);
  h.frame();
  EXPECT_NE(h.dump().find("outline"), std::string::npos);
  EXPECT_TRUE(h.key(widget::KeyCode::Enter));
  EXPECT_EQ(h.tab(), node(2));
  EXPECT_TRUE(h.key(widget::KeyCode::Space));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(h.tab(), node(1));  // wraps
  EXPECT_FALSE(h.tree.element(node(2))->accessibility()->focused);
}

TEST(GestureDetector, WithoutAChildInAnUnboundedRowItIsZeroWide) {
  WidgetHarness h;
  h.mount(containers::Row().child(GestureDetector()));
  h.frame();
  EXPECT_EQ(h.element<GestureDetectorElement>(GestureDetectorElement::TYPE_NAME).bounds().width, 0);
}

}  // namespace
}  // namespace qelt2::widgets::scroll
