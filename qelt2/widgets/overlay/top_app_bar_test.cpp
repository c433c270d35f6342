/*
 * Checks the bar's row layout, its painting and how it measures a percentage height. Layout is
 * read from the bounds of the bar's child nodes, painting from lines searched for in the harness's
 * text dump. Most bars sit in a column in a 1000 × 700 window and take the default height of 56.
 * The last test calls the element directly.
 */
#include "qelt2/widgets/overlay/top_app_bar.h"

#include <gtest/gtest.h>

#include <limits>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::overlay {
namespace {

using testing::WidgetHarness;

constexpr std::string_view SHEET =
    "TopAppBar { padding-left: 16px; padding-right: 16px; }"
    ".action { width: 40px; height: 40px; }";

bool has(const std::string& dump, std::string_view line) { return dump.find(line) != std::string::npos; }

TEST(TopAppBar, LaysOutLeadingTitleSpacerAndActionsInOneRow) {
  WidgetHarness h({.sheet = SHEET, .viewport = {1000, 700}, .measurer = false});
  h.mount(containers::Column().child(TopAppBar("Devices")
                                         .with_leading(input::Button("=").class_("action"))
                                         .action(input::Button("a").class_("action"))
                                         .action(input::Button("b").class_("action"))));
  h.frame();
  const NodeId bar = h.find("TopAppBar").value();
  EXPECT_EQ(h.tree.element(bar)->bounds(), (Rect{0, 0, 1000, 56}));
  const std::vector<NodeId> children = h.tree.node(bar)->children;
  // Leading, title, spacer and two actions, so the actions are at indices 3 and 4.
  ASSERT_EQ(children.size(), 5u);
  EXPECT_EQ(h.tree.element(children[1])->type_name(), "Text");
  EXPECT_EQ(h.tree.element(children[1])->classes(), std::vector<std::string>{"title"});
  const Rect leading = h.tree.element(children[0])->bounds();
  EXPECT_EQ(leading.x, 16);
  // Children are centred across the row: half of 56 is 28.
  EXPECT_FLOAT_EQ(leading.y + leading.height / 2, 28);
  // The spacer takes the rest: the actions end at the right padding, 12 apart.
  const Rect a = h.tree.element(children[3])->bounds();
  const Rect b = h.tree.element(children[4])->bounds();
  // With 40px actions, b spans 944 to 984 and a ends at 932.
  EXPECT_FLOAT_EQ(b.x + b.width, 1000 - 16);
  EXPECT_FLOAT_EQ(a.x + a.width + 12, b.x);
}

TEST(TopAppBar, PaintsItsBackgroundALineForAUniformBorderAndTheElevation) {
  struct Case {
    std::string_view sheet;
    std::vector<std::string_view> present;
    std::vector<std::string_view> absent;
  };
  // The default elevation of 4 gives offset 2, blur 8 and a clip 10 high, and a shadow alpha of
  // 0.2 prints as 33. Elevation 0 must leave out the layer as well as the shadow. In the last case
  // a width for the bottom border alone draws no line, and 2px of elevation gives offset 1 and
  // blur 4.
  const Case cases[] = {
      {"", {"rect 0,0 1000x56 #1976d2ff", "shadow 0,0 1000x56 #00000033 offset=0,2 blur=8", "clip 0,56 1000x10"},
       {"rect 0,55"}},
      {"TopAppBar { background-color: #ffffff; border-width: 1px; elevation: 0; }",
       {"rect 0,0 1000x56 #ffffffff", "rect 0,55 1000x1 #e0e0e0ff"},
       {"shadow", "layer"}},
      {"TopAppBar { border-bottom-width: 2px; elevation: 2px; shadow-color: #ff0000; }",
       {"shadow 0,0 1000x56 #ff0000ff offset=0,1 blur=4"},
       {"rect 0,54"}},
  };
  for (const Case& c : cases) {
    WidgetHarness h({.sheet = c.sheet, .viewport = {1000, 700}, .measurer = false});
    h.mount(containers::Column().child(TopAppBar("")));
    h.frame();
    const std::string dump = h.dump();
    for (const auto line : c.present) EXPECT_TRUE(has(dump, line)) << c.sheet << "\n" << line << "\n" << dump;
    for (const auto line : c.absent) EXPECT_FALSE(has(dump, line)) << c.sheet << "\n" << line << "\n" << dump;
  }
}

TEST(TopAppBar, KeepsTheLastStyledBackgroundWhenTheStyleDropsIt) {
  WidgetHarness h({.sheet = "TopAppBar { background-color: #00ff00; }", .viewport = {1000, 700}, .measurer = false});
  h.mount(containers::Column().child(TopAppBar("")));
  h.frame();
  // With the rule gone, a bar that forgot its colour would paint the default #1976d2.
  h.engine.replace_sheet({});
  h.frame();
  EXPECT_TRUE(has(h.dump(), "rect 0,0 1000x56 #00ff00ff"));
}

TEST(TopAppBar, APercentageHeightOfAnUnboundedMaximumMeasuresZero) {
  TopAppBarElement bar(TopAppBar("").with_height(SizeSpec::percent(10)));
  const float inf = std::numeric_limits<float>::infinity();
  // 10% of an infinite maximum must measure 0 rather than infinity, while 10% of 400 is 40.
  EXPECT_EQ(bar.measure({500, inf, 0, 500, 0, inf}).height, 0);
  EXPECT_EQ(bar.measure({500, 400, 0, 500, 0, 400}).height, 40);
  // The size request is 0 even after a bounded measure, because it passes on px heights alone.
  EXPECT_EQ(bar.size_request(0, 0).height, 0.0f);
}

}  // namespace
}  // namespace qelt2::widgets::overlay
