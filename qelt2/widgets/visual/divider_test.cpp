/*
 * Mounts dividers in a row or column under small style sheets and compares the painted rectangles,
 * or the bounds, with worked values.
 */
#include "qelt2/widgets/visual/divider.h"

#include <gtest/gtest.h>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::visual {
namespace {

using containers::Column;
using containers::Row;
using testing::HarnessOptions;
using testing::WidgetHarness;

TEST(Divider, PaintsABarAcrossItsSlot) {
  struct Case {
    std::string_view sheet;
    Divider divider;
    const char* dump;
  };
  // The cases cover the default bar, an inset that takes 16 off both ends (300 - 32 = 268), a
  // padding that moves the bar down 8, and a border-width that sets its thickness.
  const Case cases[] = {
      {"", Divider(), "rect 0,0 300x1 #e5e7ebff\n"},
      {"", Divider().with_inset(16), "rect 16,0 268x1 #e5e7ebff\n"},
      {"Divider { padding-left: 8; color: #000000; }", Divider(), "rect 0,8 300x1 #000000ff\n"},
      {"Divider { border-width: 2; }", Divider().with_length(50), "rect 0,0 50x2 #e5e7ebff\n"},
  };
  for (const Case& c : cases) {
    WidgetHarness h(HarnessOptions{.sheet = c.sheet, .viewport = {300, 200}});
    h.mount(Column(c.divider).with_cross_align(containers::CrossAlign::Stretch));
    h.frame();
    EXPECT_EQ(h.dump(), c.dump) << c.sheet;
  }
  // The dump shows the bar but not the room around it, so the bounds are checked: 8 + 1 + 8 = 17.
  WidgetHarness padded(HarnessOptions{.sheet = "Divider { padding-left: 8; }", .viewport = {300, 200}});
  padded.mount(Column(Divider()));
  padded.frame();
  EXPECT_EQ(padded.element<DividerElement>("Divider").bounds().height, 17);
}

TEST(Divider, AVerticalDividerFillsTheHeight) {
  WidgetHarness h(HarnessOptions{.viewport = {300, 200}});
  // Stretch hands the row's full height of 200 to the divider.
  h.mount(Row(Divider().with_vertical(true)).with_cross_align(containers::CrossAlign::Stretch));
  h.frame();
  EXPECT_EQ(h.dump(), "rect 0,0 1x200 #e5e7ebff\n");
}

}  // namespace
}  // namespace qelt2::widgets::visual
