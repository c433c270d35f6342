/*
 * Drives the inspector with synthetic pointer events over a small fixed tree, then reads its
 * public state. The panel is 350 wide in an 800-wide window, so its left edge is at 450 until a
 * drag changes it. Pointer tests need not open the tools first, because event handling does not
 * look at `open`. Each test builds its own state.
 */
#include "qelt2/devtools/dev_tools.h"

#include <gtest/gtest.h>

#include "qelt2/devtools/element_rows.h"
#include "qelt2/devtools/testing/tree_fixture.h"

namespace qelt2::devtools {
namespace {

using testing::add_box;
using widget::InputEvent;
using widget::MouseButtonKind;

constexpr float W = 800;
constexpr float H = 600;

// root (0,0 800x600) > column (0,0 400x600) > [button (10,10 100x30) > icon (12,12 10x10)], hidden (0,0 400x600)
struct Fixture {
  // Members are initialized in declaration order, so the tree must come first and each parent
  // before its children. `hidden` comes after `button`, which puts it on top when hits are tested.
  widget::tree::WidgetTree tree;
  NodeId root = add_box(tree, std::nullopt, {"Root", {0, 0, W, H}});
  NodeId column = add_box(tree, root, {"Column", {0, 0, 400, H}});
  NodeId button = add_box(tree, column, {"Button", {10, 10, 100, 30}});
  NodeId icon = add_box(tree, button, {"Icon", {12, 12, 10, 10}});
  NodeId hidden = add_box(tree, column, {"Hidden", {0, 0, 400, H}, false});
  DevTools tools;

  void press(float x, float y, MouseButtonKind button = MouseButtonKind::Left) {
    tools.handle_event(InputEvent{InputEvent::MouseDown{button, {x, y}}}, tree, W, H);
  }
  void move(float x, float y) { tools.handle_event(InputEvent{InputEvent::MouseMove{{x, y}}}, tree, W, H); }
  // The position lies over the panel, but the wheel handler reads just the delta and the active
  // tab.
  void wheel(float delta) { tools.handle_event(InputEvent{InputEvent::MouseWheel{delta, 0, {700, 300}}}, tree, W, H); }
};

TEST(DevTools, OpeningExpandsFourLevelsAndClosingEndsPickingAndResizing) {
  Fixture f;
  f.tools.toggle_open(f.tree);
  EXPECT_TRUE(f.tools.open);
  // Root, Column and Button; Icon and Hidden are leaves.
  EXPECT_EQ(f.tools.expanded.size(), 3u);  // the leaves have no children to list
  f.tools.toggle_picking();
  f.tools.hovered = f.button;
  f.tools.resizing = true;
  f.tools.toggle_open(f.tree);
  EXPECT_FALSE(f.tools.picking || f.tools.resizing || f.tools.hovered);
  f.tools.toggle_picking();
  EXPECT_FALSE(f.tools.picking) << "the picker needs the tools open";
}

TEST(DevTools, PickerSelectsTheDeepestVisibleElementAndListsOnlyItsAncestors) {
  Fixture f;
  f.tools.open = f.tools.picking = true;
  // (15, 15) lies in Root, Column, Button, Icon and Hidden alike. Hidden is tried before Button,
  // so this shows that invisibility rules it out.
  f.tools.hover_at(f.tree, 15, 15);
  EXPECT_EQ(f.tools.hovered, f.icon) << "the hidden sibling on top is skipped";
  f.tools.pick_at(f.tree, 15, 15);
  EXPECT_EQ(f.tools.selected, f.icon);
  EXPECT_TRUE(f.tools.expanded.contains(f.root) && f.tools.expanded.contains(f.column) &&
              f.tools.expanded.contains(f.button));
  EXPECT_FALSE(f.tools.expanded.contains(f.icon));
  EXPECT_FALSE(f.tools.picking);
  EXPECT_FALSE(f.tools.hovered);

  f.tools.picking = true;
  f.tools.pick_at(f.tree, 900, 900);
  EXPECT_EQ(f.tools.selected, f.icon) << "a click on empty space only ends picking";
  EXPECT_FALSE(f.tools.picking);
}

TEST(DevTools, GripIsTestedBeforeTheTabsAndTheDragIsClamped) {
  Fixture f;
  const float px = W - 350;
  // 451 lies in both the grip and the first tab. No tab change is expected, so the grip has to
  // win.
  f.press(px + 1, 10);
  EXPECT_TRUE(f.tools.resizing);
  EXPECT_EQ(f.tools.active_tab, Tab::Elements);
  // 451 - 0 + 350 = 801, clamped to 600.
  f.move(0, 10);
  EXPECT_EQ(f.tools.panel_width, 600);
  // 451 - 800 + 350 = 1, clamped to 250. The starting width of 350 still counts, not the 600
  // reached in between.
  f.move(W, 10);
  EXPECT_EQ(f.tools.panel_width, 250);
  f.tools.handle_event(InputEvent{InputEvent::MouseUp{MouseButtonKind::Left, {W, 10}}}, f.tree, W, H);
  EXPECT_FALSE(f.tools.resizing);
}

TEST(DevTools, TabStripAndEventsHeaderAndRightButton) {
  Fixture f;
  const float px = W - 350;
  // Each tab is 350 / 4 = 87.5 wide, so this presses 10 into the fourth.
  f.press(px + 3 * 87.5f + 10, 10);
  EXPECT_EQ(f.tools.active_tab, Tab::Events);
  f.press(px + 20, 40);
  EXPECT_TRUE(f.tools.events_paused);
  // With the left button this would have chosen Styles.
  f.press(px + 87.5f + 10, 10, MouseButtonKind::Right);
  EXPECT_EQ(f.tools.active_tab, Tab::Events) << "other buttons change nothing";
}

TEST(DevTools, ElementRowsSelectAndToggleExpansion) {
  Fixture f;
  f.tools.expand_to_depth(f.tree, f.root, 0, 4);
  const float cx = W - 350 + 8;
  // Rows: Root 33, Column 51, Button 69, Icon 87, Hidden 105.
  f.press(cx + 100, 70);
  EXPECT_EQ(f.tools.selected, f.button);
  f.move(cx + 100, 106);
  EXPECT_EQ(f.tools.tree_hover, f.hidden);
  // Markers are indented by 16 per depth, so the button's begins at cx + 32. The press toggles
  // expansion and leaves the selection alone.
  f.press(cx + 32 + 2, 70);  // the button's marker at depth 2
  EXPECT_FALSE(f.tools.expanded.contains(f.button));
  EXPECT_EQ(f.tools.selected, f.button);
  // With Icon's row gone, Hidden moves up from 105 to 87, and 88 now falls on it.
  f.move(cx + 100, 88);
  EXPECT_EQ(f.tools.tree_hover, f.hidden) << "the icon's row is gone with its parent collapsed";
  EXPECT_EQ(row_count(f.tools, f.tree, f.root), 4u);
}

TEST(DevTools, ScrollLimitsFollowTheTab) {
  Fixture f;
  f.tools.active_tab = Tab::Styles;
  // A negative delta scrolls down, so this would move the offset if an element were selected.
  f.wheel(-5000);
  EXPECT_EQ(f.tools.styles_scroll, 0) << "nothing scrolls without a selection";
  f.tools.selected = f.button;
  f.wheel(-5000);
  EXPECT_EQ(f.tools.styles_scroll, 2000);
  f.tools.active_tab = Tab::Events;
  // With rows 18 high and content starting at 33, 30 records need 540 + 23 = 563 of the 567
  // visible, so the limit is negative and the offset stays 0.
  for (int i = 0; i < 30; ++i) f.tools.push_event_record({"KeyDown", "Ignored", 0});
  f.wheel(-100);
  EXPECT_EQ(f.tools.events_scroll, 0);
  f.tools.active_tab = Tab::Elements;
  // Nothing is expanded in this fixture, so the root is the single row.
  f.wheel(-100);
  EXPECT_EQ(f.tools.tree_scroll, 0) << "one collapsed row fits";
}

TEST(DevTools, HistoriesDropTheOldestAndPausingKeepsWhatIsHeld) {
  DevTools tools;
  // One more than the capacity: record 0 is dropped, index 0 holds the oldest one left, and
  // newest() the last one pushed.
  for (std::uint64_t i = 0; i < 241; ++i) tools.push_frame_stats({.layout_us = i});
  EXPECT_EQ(tools.frames.size(), 240u);
  EXPECT_EQ(tools.frames[0].layout_us, 1u);
  EXPECT_EQ(tools.frames.newest().layout_us, 240u);
  for (int i = 0; i < 201; ++i) tools.push_event_record({std::to_string(i), "Handled", 0});
  EXPECT_EQ(tools.events.size(), 200u);
  EXPECT_EQ(tools.events[0].description, "1");
  // Pausing stops new records but keeps those already held.
  tools.events_paused = true;
  tools.push_event_record({"late", "Handled", 0});
  EXPECT_EQ(tools.events.newest().description, "200");
}

}  // namespace
}  // namespace qelt2::devtools
