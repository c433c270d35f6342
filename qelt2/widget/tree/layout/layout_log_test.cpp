/*
 * Checks what a layout writes to standard error and at which moments the environment variable
 * counts. The fixture sets the variable ahead of the test body, so a tree created there logs from
 * the start. One test compares the whole trace of a small tree with a fixed text; the other two
 * remove the variable midway to tell the tree's stored switch from the check made for each line.
 */
#include "qelt2/widget/tree/layout/layout_log.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "qelt2/widget/tree/layout/testing/layout_element.h"

namespace qelt2::widget::tree::layout {
namespace {

using testing::LayoutTree;

class LayoutLog : public ::testing::Test {
 protected:
  // Has to run before a tree is built, because LayoutState takes the switch in its member
  // initializer.
  void SetUp() override { setenv("QELT_LAYOUT_LOG", "", 1); }
  // Two tests have removed the variable themselves by now; unsetenv on an absent name changes
  // nothing.
  void TearDown() override { unsetenv("QELT_LAYOUT_LOG"); }
};

// The demo tree: a padded column holding a centred row of two labels and a two-column grid.
std::string demo_trace() {
  LayoutTree t;
  // The side paddings leave 200 - 16 = 184 for the children, and the height adds up to 8 + 20 + 4
  // + 12 + 8 = 52.
  const NodeId root = t.add(hint::Column{.gap = 4, .padding_left = 8, .padding_top = 8, .padding_right = 8,
                                         .padding_bottom = 8, .expand = true});
  // Centring puts the 10 high label at y = 8 + (20 - 10) / 2 = 13; its x is 8 + 40 + 6 = 54.
  const NodeId row = t.add(hint::Row{.gap = 6, .cross_align = CrossAlign::Center}, {}, root);
  t.leaf(row, {40, 20});
  t.leaf(row, {30, 10});
  const NodeId grid = t.add(hint::Grid{.columns = 2, .row_gap = 2, .col_gap = 4}, {}, root);
  // The leaf asks for a width of 1 but its cell is exactly 90 wide, so the trace shows the clamp
  // at work.
  t.leaf(grid, {1, 12});
  t.leaf(grid, {1, 12});
  ::testing::internal::CaptureStderr();
  t.layout(root, 200, 100);
  t.layout(root, 200, 100);
  return ::testing::internal::GetCapturedStderr();
}

// The second, clean layout adds nothing.
constexpr const char* GOLDEN = R"([MEASURE] Element 1 - hint: Column { gap: 4.0, cross_align: Start, main_align: Start, padding_left: 8.0, padding_top: 8.0, padding_right: 8.0, padding_bottom: 8.0, expand: true }
  constraints: min=0.0x0.0 max=200.0x100.0
  [MEASURE] Element 2 - hint: Row { gap: 6.0, offset_x: 0.0, cross_align: Center, main_align: Start, padding_left: 0.0, padding_top: 0.0, padding_right: 0.0, padding_bottom: 0.0 }
    constraints: min=0.0x0.0 max=184.0xinf
    [MEASURE] Element 3 - hint: Center
      constraints: min=0.0x0.0 max=infxinf
      leaf: 40.0x20.0 -> clamped: 40.0x20.0
      -> measured: 40.0x20.0
    [MEASURE] Element 4 - hint: Center
      constraints: min=0.0x0.0 max=infxinf
      leaf: 30.0x10.0 -> clamped: 30.0x10.0
      -> measured: 30.0x10.0
    Row: 2 children (0exp), size=76.0x20.0
    -> measured: 76.0x20.0
  [MEASURE] Element 5 - hint: Grid { columns: 2, row_gap: 2.0, col_gap: 4.0, masonry: false }
    constraints: min=0.0x0.0 max=184.0xinf
    [MEASURE] Element 6 - hint: Center
      constraints: min=90.0x0.0 max=90.0xinf
      leaf: 1.0x12.0 -> clamped: 90.0x12.0
      -> measured: 90.0x12.0
    [MEASURE] Element 7 - hint: Center
      constraints: min=90.0x0.0 max=90.0xinf
      leaf: 1.0x12.0 -> clamped: 90.0x12.0
      -> measured: 90.0x12.0
    Grid: 2cols, standardmasonry, size=184.0x12.0
    -> measured: 184.0x12.0
  Column: 2 children (0exp), size=200.0x52.0
  -> measured: 200.0x52.0
[POSITION] Element 1 at (0.0, 0.0)
  [POSITION] Element 2 at (8.0, 8.0)
    [POSITION] Element 3 at (8.0, 8.0)
    [POSITION] Element 4 at (54.0, 13.0)
  [POSITION] Element 5 at (8.0, 32.0)
    [POSITION] Element 6 at (8.0, 32.0)
    [POSITION] Element 7 at (102.0, 32.0)
)";

TEST_F(LayoutLog, GoldenTraceOfADemoTree) { EXPECT_EQ(demo_trace(), GOLDEN); }

TEST_F(LayoutLog, SwitchIsReadWhenTheTreeIsCreated) {
  // The tree keeps the answer from its construction, so it stays enabled after the variable is
  // removed.
  WidgetTree on;
  unsetenv("QELT_LAYOUT_LOG");
  WidgetTree off;
  EXPECT_TRUE(on.layout_state().log_enabled);
  EXPECT_FALSE(off.layout_state().log_enabled);
}

TEST_F(LayoutLog, LinesAreDroppedOnceTheVariableIsGone) {
  ::testing::internal::CaptureStderr();
  // Depth 2 gives the four leading blanks in the expected text.
  layout_log(2, "kept");
  unsetenv("QELT_LAYOUT_LOG");
  layout_log(0, "dropped");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "    kept\n");
}

}  // namespace
}  // namespace qelt2::widget::tree::layout
