/*
 * Mounts chips in a row inside a test harness and checks their measured bounds, the callbacks that
 * clicks reach, and the painted output as a text dump. A frame has to run after mounting or moving
 * the pointer, so that the bounds and the dump are up to date.
 */
#include "qelt2/widgets/visual/chip.h"

#include <gtest/gtest.h>

#include "qelt2/text/measurement.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/visual/icon.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::visual {
namespace {

using containers::Row;
using testing::HarnessOptions;
using testing::WidgetHarness;

// Both callbacks capture this, so the object has to stay where it was made while a chip can still
// call them; a copy's callbacks would count into the original.
struct Clicks {
  int clicks = 0;
  int removes = 0;
  Callback<> on_click{[this] { ++clicks; }};
  Callback<> on_remove{[this] { ++removes; }};
};

TEST(Chip, IsNeverNarrowerThanItsHeight) {
  WidgetHarness h;
  h.mount(Row(Chip()));
  h.frame();
  // Padding alone gives 20, which the minimum raises to 32.
  EXPECT_EQ(h.element<ChipElement>("Chip").bounds(), (Rect{0, 0, 32, 32}));
}

TEST(Chip, MeasuresPaddingIconLabelAndRemoveButton) {
  WidgetHarness h;
  h.mount(Row(Chip("Tag").with_icon(std::string(icons::CHECK)).with_removable(true)));
  h.frame();
  const float label = h.tree.services().text_measurer->measure("Tag", 3, 13);
  // In order: padding on both sides, the icon of 18 with its gap of 8, the label, and the part
  // reserved for the cross.
  EXPECT_FLOAT_EQ(h.element<ChipElement>("Chip").bounds().width, 20 + 26 + label + 26);
}

TEST(Chip, GivesTheLabelItsWholeMeasuredWidth) {
  WidgetHarness h;
  h.mount(Row(Chip("Plain")));
  h.frame();
  const float label = h.tree.services().text_measurer->measure("Plain", 5, 13);
  // The label starts after the spacing of 10 and at (32 - 13) / 2 = 9.5 down; its box is the font
  // size plus 2 high.
  EXPECT_NE(h.dump().find(fmt::format("text \"Plain\" 10,9.5 {}x15", label)), std::string::npos) << h.dump();
}

TEST(Chip, ClicksCallOnClickAndTheRemoveZoneCallsOnlyOnRemove) {
  struct Case {
    bool removable;
    bool with_remove;
    bool disabled;
    float x;
    int clicks;
    int removes;
  };
  // The chip is 100 wide: its remove zone starts at 100 - 22 - 10.
  const Case cases[] = {
      {false, true, false, 80, 1, 0},  {true, true, false, 20, 1, 0}, {true, true, false, 80, 0, 1},
      {true, false, false, 80, 0, 0},  // no on_remove: nothing, not on_click
      {false, true, true, 20, 0, 0},   // a disabled chip ignores the press
  };
  // The sheet fixes the width at 100, so x = 80 lies in the zone and x = 20 on the label whatever
  // the text measures. The same x = 80 counts as a plain click when the chip is not removable.
  for (const Case& c : cases) {
    Clicks counts;
    Chip chip = Chip("x").with_on_click(counts.on_click).with_removable(c.removable).with_disabled(c.disabled);
    if (c.with_remove) chip = std::move(chip).with_on_remove(counts.on_remove);
    WidgetHarness h(HarnessOptions{.sheet = "Chip { width: 100; }"});
    h.mount(Row(chip));
    h.frame();
    h.press(c.x, 10);
    h.release(c.x, 10);
    EXPECT_EQ(counts.clicks, c.clicks) << c.removable << c.with_remove << c.disabled << c.x;
    EXPECT_EQ(counts.removes, c.removes) << c.removable << c.with_remove << c.disabled << c.x;
  }
}

TEST(Chip, LooksFollowSelectionHoverAndPress) {
  const auto sheet = "Chip { width: 100; background-color: #000000; border-width: 1; border-color: #d1d5db; }";
  WidgetHarness h(HarnessOptions{.sheet = sheet});
  // The second chip starts at x = 100, where the first one ends, which tells the two apart in the
  // dump.
  h.mount(Row(Chip("a"), Chip("b").with_selected(true)));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_NE(dump.find("rect 0,0 100x32 #000000ff r=16 border=#d1d5dbff/1\n"), std::string::npos) << dump;
  // Selected: the accent fill, no border, white semibold text.
  EXPECT_NE(dump.find("rect 100,0 100x32 #3b82f6ff r=16\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("#ffffffff size=13 weight=600"), std::string::npos) << dump;

  // Black moved 8 % toward white has channels of 0.08; sRGB encodes that as about 0.313, which is
  // 80 of 255, or hex 50.
  h.move_to(10, 10);
  h.frame();
  // 8 % toward white, in linear light.
  EXPECT_NE(h.dump().find("rect 0,0 100x32 #505050ff"), std::string::npos) << h.dump();
  EXPECT_EQ(h.tree.input().cursor, qelt2::CursorIcon::Pointer);
}

TEST(Chip, RemoveGlyphBrightensUnderThePointer) {
  WidgetHarness h(HarnessOptions{.sheet = "Chip { width: 100; }"});
  h.mount(Row(Chip("x").with_removable(true)));
  h.frame();
  // The ending 80 is the resting alpha of 0.5 in hex; under the pointer 0.9 becomes e6.
  EXPECT_NE(h.dump().find("#37415180 size=16 align=5 family=\"Material Icons\""), std::string::npos) << h.dump();
  // The zone of this chip starts at 68, so 90 is well inside it.
  h.move_to(90, 10);
  h.frame();
  EXPECT_NE(h.dump().find("#374151e6 size=16 align=5 family=\"Material Icons\""), std::string::npos) << h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::visual
