#include "qelt2/widgets/popup/popup_menu.h"

#include <gtest/gtest.h>

#include "qelt2/widgets/containers/stack.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/overlay/top_app_bar.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::popup {
namespace {

using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

MenuItem entry(std::string id, bool disabled = false) { return {id, "Label " + id, {}, {}, disabled, false}; }
MenuItem separator() { return {"", "", {}, {}, false, true}; }

// An open menu over a button that counts its clicks.
struct Fixture {
  explicit Fixture(PopupMenu menu, widget::tree::layout::Size viewport = {1280, 800})
      : h({.viewport = viewport, .measurer = false}) {
    h.mount(containers::Stack(input::Button("Under").with_on_click(Callback<>([this] { ++clicks; })),
                              std::move(menu).with_open(open).with_on_select(on_select)));
    h.frame();
    id = h.find("PopupMenu").value();
  }
  PopupMenuElement& menu() { return h.element<PopupMenuElement>(id); }
  bool key(KeyCode code) { return h.send({InputEvent::KeyDown{code}}); }

  signal::Signal<bool> open{true};
  std::vector<std::string> chosen;
  Callback<std::string> on_select{[this](std::string picked) { chosen.push_back(std::move(picked)); }};
  WidgetHarness h;
  NodeId id = 0;
  int clicks = 0;
};

TEST(PopupMenu, RowsStackFromTheTopMarginAndSeparatorsAreThin) {
  signal::Signal<Point> at(Point{100, 50});
  Fixture f(PopupMenu().with_items({entry("a"), entry("b"), separator(), entry("c")}).with_position(at));
  EXPECT_EQ(f.menu().menu_rect(), (Rect{100, 50, 180, 113}));
  f.h.move_to(150, 50 + 77 + 1);
  EXPECT_EQ(f.menu().hovered(), 3u);
  f.h.move_to(150, 50 + 68 + 5);  // the separator
  EXPECT_EQ(f.menu().hovered(), std::nullopt);
  f.h.frame();
  EXPECT_NE(f.h.dump().find("rect 108,122 164x1 #e5e7ebff"), std::string::npos) << f.h.dump();
}

TEST(PopupMenu, PlacementClampsToTheWindowAndFlipsAboveTheAnchor) {
  struct Case {
    MenuPlacement placement;
    Point position;
    Rect anchor;
    float width;
    int entries;
    Rect expected;
  };
  const Case cases[] = {
      {MenuPlacement::BelowAnchorRight, {}, {1000, 10, 40, 32}, 220, 3, {820, 42, 220, 104}},
      {MenuPlacement::AtPoint, {1200, 300}, {}, 180, 1, {1100, 300, 180, 40}},
      {MenuPlacement::BelowAnchor, {}, {10, 600, 40, 40}, 180, 9, {10, 304, 180, 296}},
      {MenuPlacement::BelowAnchor, {}, {10, 100, 40, 32}, 180, 28, {10, 132, 180, 904}},
  };
  for (const Case& c : cases) {
    std::vector<MenuItem> items;
    for (int i = 0; i < c.entries; ++i) items.push_back(entry(std::to_string(i)));
    Fixture f(PopupMenu()
                  .with_items(items)
                  .with_placement(c.placement)
                  .with_width(c.width)
                  .with_position(signal::Signal<Point>(c.position))
                  .with_anchor(signal::Signal<Rect>(c.anchor)));
    EXPECT_EQ(f.menu().menu_rect(), c.expected) << static_cast<int>(c.placement);
  }
}

TEST(PopupMenu, ArrowKeysSkipDisabledEntriesAndStopAtTheEnds) {
  Fixture f(PopupMenu().with_items({entry("a", true), entry("b"), separator(), entry("c"), entry("d", true)}));
  struct Step {
    KeyCode key;
    std::optional<std::size_t> hovered;
  };
  const Step steps[] = {{KeyCode::Up, 1}, {KeyCode::Down, 3}, {KeyCode::Down, 3}, {KeyCode::Up, 1}, {KeyCode::Up, 1}};
  for (const Step& s : steps) {
    EXPECT_TRUE(f.key(s.key));
    EXPECT_EQ(f.menu().hovered(), s.hovered);
  }
  EXPECT_TRUE(f.key(KeyCode::Enter));
  EXPECT_EQ(f.chosen, (std::vector<std::string>{"b"}));
  EXPECT_FALSE(f.open.get_untracked());
  EXPECT_EQ(f.menu().hovered(), std::nullopt);
}

TEST(PopupMenu, PressesInsideOnlyChooseEnabledEntriesAndOutsideClose) {
  signal::Signal<Point> at(Point{100, 100});
  Fixture f(PopupMenu().with_items({entry("a", true), separator(), entry("b")}).with_position(at));
  EXPECT_TRUE(f.h.press(150, 100 + 4 + 10));  // disabled
  EXPECT_TRUE(f.h.press(150, 100 + 36 + 4));  // separator
  EXPECT_TRUE(f.h.press(150, 102));           // margin
  EXPECT_TRUE(f.h.send({InputEvent::MouseDown{widget::MouseButtonKind::Right, {150, 100 + 45 + 10}}}));
  EXPECT_TRUE(f.h.send({InputEvent::MouseWheel{-3, 0, {150, 120}}}));
  EXPECT_TRUE(f.chosen.empty());
  EXPECT_TRUE(f.open.get_untracked());

  // Outside: closes; the button under it does not see the press.
  EXPECT_TRUE(f.h.press(5, 5));
  f.h.release(5, 5);
  EXPECT_FALSE(f.open.get_untracked());
  EXPECT_EQ(f.clicks, 0);
  f.h.frame();
  EXPECT_TRUE(f.h.tree.overlays().empty());
  f.h.press(5, 5);
  f.h.release(5, 5);
  EXPECT_EQ(f.clicks, 1);
}

TEST(PopupMenu, ChoosingReportsTheIdAndAnEmptyMenuIsAMarginBox) {
  signal::Signal<Point> at(Point{100, 100});
  Fixture f(PopupMenu().with_items({entry("a"), entry("b")}).with_position(at));
  f.h.press(150, 100 + 36 + 10);
  EXPECT_EQ(f.chosen, (std::vector<std::string>{"b"}));
  EXPECT_FALSE(f.open.get_untracked());

  Fixture empty(PopupMenu().with_position(at));
  EXPECT_EQ(empty.menu().menu_rect().height, 8);
  EXPECT_TRUE(empty.key(KeyCode::Down));
  EXPECT_EQ(empty.menu().hovered(), std::nullopt);
  EXPECT_EQ(empty.menu().accessibility()->name, "Menu with 0 items");
}

// A menu held in a header bar is measured against the bar, not the window. Opened by a click,
// the very next press (a tap, a click with no move before it) lands before any frame is painted.
TEST(PopupMenu, OpenedInsideABarTakesThePressBeforeItsFirstPaint) {
  signal::Signal<bool> open(false);
  signal::Signal<Rect> anchor(Rect{1000, 10, 80, 36});
  std::vector<std::string> chosen;
  WidgetHarness h({.viewport = {1280, 800}, .measurer = false});
  h.mount(overlay::TopAppBar().with_height(SizeSpec::px(56)).action(
      PopupMenu()
          .with_items({entry("a"), entry("b")})
          .with_placement(MenuPlacement::BelowAnchorRight)
          .with_anchor(anchor)
          .with_open(open)
          .with_on_select(Callback<std::string>([&chosen](std::string id) { chosen.push_back(std::move(id)); }))));
  h.frame();
  open.set(true);
  h.tree.apply_signal_changes();
  h.tree.layout(*h.tree.root(), widget::tree::layout::tight({1280, 800}));
  ASSERT_EQ(h.tree.overlays().size(), 1u);
  EXPECT_EQ(h.tree.overlays()[0].rect, (widget::tree::layout::Rect{0, 0, 1280, 800}));
  // Entry "b": 46 + 4 margin + 32 for "a".
  EXPECT_TRUE(h.press(1000, 46 + 4 + 32 + 10));
  EXPECT_EQ(chosen, (std::vector<std::string>{"b"}));
}

// A header's menu comes before a page's window in the tree; opened after the window, it is
// drawn over it, as it takes the input over it.
TEST(PopupMenu, OpenedOverAWindowOpenBeforeItIsDrawnAboveTheWindow) {
  signal::Signal<bool> menu_open(false);
  signal::Signal<bool> window_open(true);
  signal::Signal<Point> at(Point{100, 100});
  WidgetHarness h({.viewport = {1280, 800}, .measurer = false});
  h.mount(containers::Stack(
      PopupMenu().with_items({entry("a")}).with_position(at).with_open(menu_open),
      overlay::FloatingWindow("Window", window_open, signal::Signal<Point>(Point{50, 50}), {600, 400})));
  h.frame();
  menu_open.set(true);
  h.frame();
  ASSERT_EQ(h.tree.overlays().size(), 2u);
  EXPECT_EQ(h.tree.overlays().back().node, h.find("PopupMenu").value());
  const std::string dump = h.dump();
  const auto window = dump.find("Window");
  const auto menu = dump.find("Label a");
  ASSERT_NE(window, std::string::npos);
  ASSERT_NE(menu, std::string::npos);
  EXPECT_LT(window, menu) << dump;
}

}  // namespace
}  // namespace qelt2::widgets::popup
