/*
 * Checks what the developer tools paint by dumping the display list as text and comparing it with
 * stored golden texts or exact strings. A shared scene supplies a small tree and open tools; each
 * paint test changes the tools' state and then paints. Style value formatting and header wrapping
 * are checked directly, without a display list.
 */
#include <gtest/gtest.h>

#include "qelt2/devtools/dev_tools.h"
#include "qelt2/devtools/perf_overlay.h"
#include "qelt2/devtools/style_value_text.h"
#include "qelt2/devtools/styles_tab.h"
#include "qelt2/devtools/testing/golden_text.h"
#include "qelt2/devtools/testing/tree_fixture.h"
#include "qelt2/widgets/testing/display_list_dump.h"
#include "qelt2/zss/parser/stylesheet.h"

namespace qelt2::devtools {
namespace {

using render::display_list::DisplayList;
using testing::add_box;
using testing::expect_golden_text;
using widgets::testing::dump;

// The tree must be declared before the ids, because members are initialised in declaration order
// and each id comes from adding a box to it. For the same reason a parent stands before its
// children.
struct Scene {
  widget::tree::WidgetTree tree;
  NodeId root = add_box(tree, std::nullopt, {"Root", {0, 0, 800, 600}});
  // Sits at the top right corner, so its highlight tag must move below the box and left to stay in
  // the viewport. Its five classes exceed the three a row shows.
  NodeId top = add_box(tree, root, {"Button", {780, 0, 20, 10}, true, {"a", "b", "c", "d", "e"}});
  // Has no type name, no width and is not visible, which covers the fallback name and the
  // "[hidden] " prefix.
  NodeId hidden = add_box(tree, root, {"", {10, 100, 0, 40}, false});
  NodeId child = add_box(tree, top, {"Text", {782, 2, 10, 6}});
  zss::StyleSheet sheet;
  DevTools tools;

  Scene() {
    tools.open = true;
    tools.expanded.insert(root);
    tree.node(top)->label = "save";
  }

  // Paints into a fresh list on each call, so one test can paint several states without leftovers.
  std::string painted() const {
    DisplayList list;
    list.set_viewport(800, 600);
    tools.paint(list, tree, sheet);
    return dump(list);
  }
};

TEST(DevToolsPaint, ElementsTabWithHighlightsAndPickerBanner) {
  Scene s;
  s.tools.picking = true;
  s.tools.selected = s.top;
  // The child's parent is not expanded, so the child gets a highlight in the viewport but no row
  // in the tree.
  s.tools.hovered = s.child;
  expect_golden_text("elements_tab", s.painted());
}

TEST(DevToolsPaint, StylesTabListsFactsAndMatchingRules) {
  Scene s;
  zss::ParseCursor cursor{
      ".a { color: #ff880080; width: 12px; }\n"
      ".a:hover { opacity: 0.5; }\n"
      "Button, .some-very-long-class-name-that-wraps, .another-long-class-name { background: var(--bg); }\n"
      ".nomatch { color: red; }\n"};
  s.sheet = zss::parse_stylesheet(cursor);
  s.tools.active_tab = Tab::Styles;
  s.tools.selected = s.top;
  s.tools.tree_hover = s.top;  // hovering the selected row draws the selection alone
  expect_golden_text("styles_tab", s.painted());
}

TEST(DevToolsPaint, StylesTabWithoutALiveSelection) {
  Scene s;
  s.tools.active_tab = Tab::Styles;
  // With an id that has no node, the tab must show its prompt, just as with no selection.
  s.tools.selected = 999;
  const std::string painted = s.painted();
  EXPECT_NE(painted.find("\"Select an element to view styles\""), std::string::npos) << painted;
}

TEST(DevToolsPaint, EventsTabNewestFirstUnderAFixedHeader) {
  Scene s;
  s.tools.active_tab = Tab::Events;
  s.tools.push_event_record({"MouseDown(Left)", "Captured", 1500});
  s.tools.push_event_record({"MouseUp(Left)", "Handled", 1620});
  // "Ignored" is neither "Handled" nor "Captured", so it takes the grey fallback colour.
  s.tools.push_event_record({"KeyDown", "Ignored", 2000});
  // Less than one row height, so the newest row is shifted but still painted.
  s.tools.events_scroll = 10;
  expect_golden_text("events_tab", s.painted());
}

TEST(DevToolsPaint, ProfilerTabEmptyAndWithFrames) {
  Scene s;
  s.tools.active_tab = Tab::Profiler;
  expect_golden_text("profiler_tab_empty", s.painted());
  // 25 ms of layout would be 150 pixels high, so this bar is cut to the graph's 120 and its later
  // phases get no room.
  s.tools.push_frame_stats({.layout_us = 25000, .display_list_us = 5000, .render_us = 50, .total_us = 30050});
  // A second frame brings in the averages section. The mean total is 19.525 ms, which shows as 51
  // FPS.
  s.tools.push_frame_stats({.layout_us = 2000,
                            .display_list_us = 3000,
                            .render_us = 4000,
                            .total_us = 9000,
                            .elements = 42,
                            .draw_calls = 7,
                            .vertices = 600,
                            .glyphs = 90,
                            .atlas_kb = 1024,
                            .dl_commands = 55});
  expect_golden_text("profiler_tab", s.painted());
}

TEST(DevToolsPaint, ClosedToolsOrAnEmptyViewportDrawNothing) {
  Scene s;
  DisplayList list;
  // The tools are open here, so the zero width alone must stop the painting.
  list.set_viewport(0, 600);
  s.tools.paint(list, s.tree, s.sheet);
  EXPECT_EQ(dump(list), "");
  s.tools.open = false;
  EXPECT_EQ(s.painted(), "");
}

TEST(PerfOverlayPaint, BoxLinesAndRateColours) {
  PerfOverlay overlay;
  DisplayList list;
  list.set_viewport(800, 600);
  paint_perf_overlay(overlay, list);
  expect_golden_text("perf_overlay_empty", dump(list));
  // Thirty samples fill the window of the current rate; 0.025 s each gives 40 FPS, the yellow
  // range.
  for (int i = 0; i < 30; ++i) overlay.add_sample(0.025f);
  overlay.draw_calls = 3;
  overlay.vertices = 120;
  overlay.elements = 9;
  overlay.glyphs = 40;
  overlay.atlas_kb = 512;
  overlay.dl_commands = 17;
  list.clear();
  // The viewport is set again after the clear, since the overlay draws nothing without a size.
  list.set_viewport(800, 600);
  paint_perf_overlay(overlay, list);
  expect_golden_text("perf_overlay", dump(list));
}

// Opaque colours drop their alpha digits, while an alpha of 128 is written as 80 in hex.
TEST(StyleValueText, EachKindHasItsText) {
  using zss::StyleValue;
  const struct {
    StyleValue value;
    std::string text;
  } cases[] = {
      {StyleValue::Color{{255, 136, 0, 255}}, "#FF8800"},
      {StyleValue::Color{{255, 136, 0, 128}}, "#FF880080"},
      {StyleValue::Length{12, zss::LengthUnit::Px}, "12px"},
      {StyleValue::Length{0.5f, zss::LengthUnit::Rem}, "0.5rem"},
      {StyleValue::Number{0.5f}, "0.5"},
      {StyleValue::Var{"--bg"}, "var(--bg)"},
      {StyleValue::List{{StyleValue::Number{1}, StyleValue::Length{2, zss::LengthUnit::Percent}}}, "1, 2%"},
      {StyleValue::Gradient{{LinearGradient{90, {{}, {}}}}}, "linear-gradient(90deg, 2 stops)"},
      {StyleValue::Inherit{}, "inherit"},
      {StyleValue::Keyword{"none"}, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_style_value(c.value), c.text);
}

TEST(StyleHeaderWrap, BreaksAfterTheLastSeparatorOrAtTheLimit) {
  EXPECT_EQ(wrap_header(".a, .b {", 20), std::vector<std::string>{".a, .b {"});
  // A break keeps the separator on the earlier line, so joining the pieces gives back the header
  // unchanged.
  EXPECT_EQ(wrap_header(".alpha, .beta, .gamma {", 12), (std::vector<std::string>{".alpha, ", ".beta, ", ".gamma {"}));
  // Without a separator to break at, the text is cut at exactly 10 characters.
  EXPECT_EQ(wrap_header("abcdefghijklmno", 10), (std::vector<std::string>{"abcdefghij", "klmno"}));
}

}  // namespace
}  // namespace qelt2::devtools
