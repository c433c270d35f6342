/*
 * Mounts boxes with small style sheets in a 400x300 harness, runs frames and compares the display
 * dump, the measured size, the cursor and the result of pointer moves. Since whole dumps are
 * compared, an extra, missing or reordered paint entry fails a test even when the picture would
 * look the same.
 */
#include "qelt2/widgets/containers/decorated_box.h"

#include <gtest/gtest.h>

#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::containers {
namespace {

using testing::HarnessOptions;
using testing::WidgetHarness;

// A fixed-size box in the window's top-left corner.
WidgetHarness framed(std::string_view sheet, const widget::Widget& box) {
  WidgetHarness h(HarnessOptions{.sheet = sheet});
  h.mount(box);
  h.frame();
  return h;
}

TEST(DecoratedBox, WithoutStylePaintsOneTransparentSquareRectangleAndNothingAfterItsChild) {
  WidgetHarness h;
  h.mount(DecoratedBox().child(DecoratedBox()));
  h.frame();
  // One line for the outer box, one for the inner; a scope or outline from the outer box would add
  // a line after them.
  EXPECT_EQ(h.dump(),
            "rect 0,0 400x300 #00000000\n"
            "rect 0,0 400x300 #00000000\n");
}

TEST(DecoratedBox, PaintsItsLayersInOrderAroundTheChild) {
  const auto sheet =
      "DecoratedBox { width: 100; height: 40; background-color: #ffffff; border-width: 1; border-color: #d1d5db;"
      " border-radius: 8; box-shadow: 0 1 4 #00000026, inset 0 0 2 #000000; glow: 0 0 6 #3b82f6; opacity: 0.5;"
      " outline-width: 2; color-tint: #ff000080; }";
  WidgetHarness h(HarnessOptions{.sheet = sheet});
  h.mount(DecoratedBox());
  h.frame();
  // The opacity scope encloses everything. The outer shadow and the glow lie under the background,
  // the tint and the inset shadow over it, and the border is a transparent rectangle of its own
  // above these. The outline box is the 100x40 box grown by 4 on each side, hence -4,-4 and
  // 108x48.
  EXPECT_EQ(h.dump(),
            "opacity 0.5\n"
            "shadow 0,0 100x40 #00000026 r=8 offset=0,1 blur=4\n"
            "glow 0,0 100x40 #3b82f6ff r=8 offset=0,0 blur=6\n"
            "rect 0,0 100x40 #ffffffff r=8\n"
            "rect 0,0 100x40 #ff000080 r=8\n"
            "shadow 0,0 100x40 #000000ff r=8 offset=0,0 blur=2 inset\n"
            "rect 0,0 100x40 #00000000 r=8 border=#d1d5dbff/1\n"
            "outline -4,-4 108x48 #5795f5ff r=8 width=2\n"
            "pop_opacity\n");
}

TEST(DecoratedBox, SideBordersGroupByColourAndRepeatsOfTheUniformBorderDrawOnce) {
  struct Case {
    const char* declarations;
    const char* borders;
  };
  // The widths after "sides=" run left, top, right, bottom. In the second case left 2 and right 3
  // are both red and share the rectangle 2,0,3,0, while the green top gets its own. In the third
  // the sides only repeat the uniform width of 1, so no side rectangle follows.
  const Case cases[] = {
      {"border-left-width: 2;", "rect 0,0 50x20 #00000000 sides=2,0,0,0/#000000ff\n"},
      {"border-left-width: 2; border-right-width: 3; border-left-color: #ff0000; border-right-color: #ff0000;"
       " border-top-width: 1; border-top-color: #00ff00;",
       "rect 0,0 50x20 #00000000 sides=2,0,3,0/#ff0000ff\nrect 0,0 50x20 #00000000 sides=0,1,0,0/#00ff00ff\n"},
      {"border-width: 1; border-color: #0000ff; border-left-width: 1; border-top-width: 1; border-right-width: 1;"
       " border-bottom-width: 1;",
       "rect 0,0 50x20 #00000000 border=#0000ffff/1\n"},
  };
  for (const Case& c : cases) {
    const auto h = framed(std::string("DecoratedBox { width: 50; height: 20; ") + c.declarations + " }", DecoratedBox());
    EXPECT_EQ(h.dump(), std::string("rect 0,0 50x20 #00000000\n") + c.borders) << c.declarations;
  }
}

TEST(DecoratedBox, MeasuresFromItsStyleAndChild) {
  struct Case {
    const char* sheet;
    bool child;
    float width;
    float height;
  };
  // Inside an unbounded row: a child makes the box 100 wide, without one it takes the minimum.
  const Case cases[] = {
      {"", true, 100, 300},
      {"", false, 0, 0},
      {"DecoratedBox { width: 50%; min-height: 10; max-height: 20; }", false, 0, 10},
      {"DecoratedBox { width: 30%; height: 400; max-height: 20; }", true, 0, 20},
  };
  for (const Case& c : cases) {
    WidgetHarness h(HarnessOptions{.sheet = c.sheet});
    h.mount(c.child ? DecoratedBox().child(DecoratedBox()) : DecoratedBox());
    h.frame();
    // Width is unbounded and height ends at 300. In the third case 50% of the infinite width
    // counts as 0, and the height of 0 is raised to 10; in the fourth the height of 400 is cut to
    // 20.
    const widget::tree::layout::Constraints unbounded{INFINITY, 300, 0, INFINITY, 0, 300};
    const auto size = h.element<DecoratedBoxElement>("DecoratedBox").measure(unbounded);
    EXPECT_EQ(size.width, c.width) << c.sheet;
    EXPECT_EQ(size.height, c.height) << c.sheet;
  }
}

TEST(DecoratedBox, PercentRadiiAreOfTheSmallerSide) {
  // 50% of the width 40 gives 20; taken from the height it would be 50.
  const auto h = framed("DecoratedBox { width: 40; height: 100; border-radius: 50%; }", DecoratedBox());
  EXPECT_EQ(h.dump(), "rect 0,0 40x100 #00000000 r=20\n");
}

TEST(DecoratedBox, HoverStartsTheHoverStyleAndACursorNeedsNoHoverStyle) {
  WidgetHarness h(HarnessOptions{.sheet = "DecoratedBox { width: 100; height: 40; background-color: #ffffff;"
                                          " cursor: pointer; } DecoratedBox:hover { background-color: #000000; }"});
  h.mount(DecoratedBox());
  h.frame();
  // True because the pointer crossed into the box and the sheet has a hover style.
  EXPECT_TRUE(h.move_to(10, 10));
  h.frame();
  // The first 26 characters are exactly this line with its newline; later entries are not
  // compared. The sheet sets no transition, so the colour is black at once.
  EXPECT_EQ(h.dump().substr(0, 26), "rect 0,0 100x40 #000000ff\n");
  EXPECT_EQ(h.tree.input().cursor, qelt2::CursorIcon::Pointer);

  WidgetHarness plain(HarnessOptions{.sheet = "DecoratedBox { width: 100; height: 40; cursor: pointer; }"});
  plain.mount(DecoratedBox());
  plain.frame();
  // No hover style means no change of state to report, yet the cursor is already set by then.
  EXPECT_FALSE(plain.move_to(10, 10));
  EXPECT_EQ(plain.tree.input().cursor, qelt2::CursorIcon::Pointer);
}

TEST(DecoratedBox, OutlinesOfAtMostAHundredthDrawNothing) {
  // 0.01 is the limit itself, so equality must still count as nothing to draw.
  const auto h = framed("DecoratedBox { width: 10; height: 10; outline-width: 0.01; }", DecoratedBox());
  EXPECT_EQ(h.dump().find("outline"), std::string::npos) << h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::containers
