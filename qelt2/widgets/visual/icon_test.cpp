/*
 * Checks that an icon keeps its full size inside a slot too small for it, and that icon glyphs
 * measure one em wide.
 */
#include "qelt2/widgets/visual/icon.h"

#include <gtest/gtest.h>

#include "qelt2/text/measurement.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::visual {
namespace {

using testing::HarnessOptions;
using testing::WidgetHarness;

TEST(Icon, KeepsItsGlyphBoxCentredInASmallerSlot) {
  WidgetHarness h(HarnessOptions{.sheet = ".slot { width: 10; height: 10; }"});
  h.mount(containers::Row(styled(containers::DecoratedBox().child(Icon(std::string(icons::CHECK)))).class_("slot")));
  h.frame();
  // The bounds shrink to the slot, while the painted box stays 24 wide and starts at (10 - 24) / 2
  // = -7. The text size is 0.75 * 24 = 18.
  EXPECT_EQ(h.element<IconElement>("Icon").bounds(), (Rect{0, 0, 10, 10}));
  EXPECT_EQ(h.dump(),
            "rect 0,0 10x10 #00000000\n"
            "text \"\ue5ca\" -7,-7 24x24 #374151ff size=18 align=5\n");
}

TEST(Icon, GlyphsComeFromTheIconFont) {
  WidgetHarness h;
  const float check = h.tree.services().text_measurer->measure(icons::CHECK, 1, 24);
  // Names the font family explicitly, where the call above leaves the choice of font to the
  // measurer.
  const float by_family = h.tree.services().text_measurer->measure_with_font(icons::CLOSE, 1, false, icons::FONT_FAMILY, 24);
  EXPECT_FLOAT_EQ(check, 24);  // the icon font's glyphs are one em wide
  EXPECT_FLOAT_EQ(by_family, 24);
}

}  // namespace
}  // namespace qelt2::widgets::visual
