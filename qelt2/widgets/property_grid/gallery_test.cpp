// A list view and a property grid side by side, rendered offscreen and checked by probes.

#include <gtest/gtest.h>

#include <iostream>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/property_grid/property_grid.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::property_grid {
namespace {

using containers::Row;
using list::ListItem;
using list::ListView;
using testing::WidgetHarness;

// Compares red, green and blue, each within the tolerance inclusive; the fourth channel is
// ignored.
bool near(const std::array<int, 4>& p, int r, int g, int b, int tolerance = 8) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

TEST(DataGallery, AListAndAPropertyGridRender) {
  WidgetHarness h({.viewport = {640, 320}});
  const std::string check(visual::icons::CHECK);
  std::vector<ListItem> items = {{.title = "Overview", .subtitle = "Meters and readings", .icon = check},
                                 {.title = "Devices", .trailing = "12"},
                                 {.title = "Archive", .disabled = true},
                                 {.title = "Settings"}};
  // The list, the gap and the grid take 280 + 12 + 340 = 632 px of the 640 px viewport, so neither
  // needs to shrink. The fixed label width and row height are what the probes below count from.
  h.mount(Row(ListView(list::StaticItems{items}).with_selected({1}).with_width(LengthSpec::px(280)),
              PropertyGrid({{"border-color", ColorValue{0.25f, 0.5f, 1, 1}},
                            {"visible", BoolValue{true}},
                            {"border-width", NumberValue{2}},
                            {"font", TextValue{"Sans"}},
                            {"align", ChoiceValue{{"left", "right"}, 1}}})
                  .with_label_width(140)
                  .with_row_height(36)
                  .with_add_row(true)
                  .with_width(LengthSpec::px(340)))
              .with_gap(12));
  h.frame();
  const auto image = testing::render_frame(h);
  // A machine without a display skips the test instead of failing it.
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = testing::write_png_if_asked(*image, "data_gallery")) std::cout << "wrote " << *path << "\n";
  const auto at = [&](std::uint32_t x, std::uint32_t y) { return testing::pixel_at(*image, x, y); };
  const Rect grid = h.element<PropertyGridElement>("PropertyGrid").bounds();
  // The horizontal probes in the grid are offsets from its laid-out left edge, so they follow it
  // if the list or the gap changes.
  const auto gx = static_cast<std::uint32_t>(grid.x);

  // The selected item: the accent at 15 % over white.
  EXPECT_TRUE(near(at(270, 50), 0xe2, 0xec, 0xfe, 12)) << at(270, 50)[0] << "," << at(270, 50)[1];
  // Item 0 is white, the stripe of item 3 a shade darker.
  EXPECT_TRUE(near(at(270, 24), 0xff, 0xff, 0xff));
  EXPECT_TRUE(near(at(270, 170), 0xfc, 0xfc, 0xfc, 3));
  // The colour swatch and the checked box in the accent.
  EXPECT_TRUE(near(at(gx + 140 + 10, 18), 0x40, 0x80, 0xff));
  // Row 1 starts at y 36 and its value column 140 px into the grid, so this point is 10 px right
  // and 12 px down from the corner of the "visible" value.
  EXPECT_TRUE(near(at(gx + 140 + 10, 36 + 12), 0x3b, 0x82, 0xf6));
  // The column divider.
  EXPECT_TRUE(near(at(gx + 140, 100), 0xe5, 0xe7, 0xeb));
}


// The fill is pure blue, hue 240 at full saturation and brightness, so the square's marker sits in
// its top-right corner and the strip's about 93 px down. The probes keep clear of both.
TEST(DataGallery, TheColourEditorOpensBelowItsRow) {
  WidgetHarness h({.viewport = {400, 260}});
  h.mount(Row(PropertyGrid({{"fill", ColorValue{0, 0, 1, 1}}, {"gap", NumberValue{4}}})
                  .with_label_width(100)
                  .with_width(LengthSpec::px(400))));
  h.frame();
  const auto id = h.find("PropertyGrid").value();
  // The button going down is enough to open the editor; no release is sent. The point is in the
  // first row, right of the 100 px label.
  h.tree.deliver_event(id, {widget::InputEvent::MouseDown{widget::MouseButtonKind::Left, {200, 16}}});
  const auto image = testing::render_frame(h);
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = testing::write_png_if_asked(*image, "color_editor")) std::cout << "wrote " << *path << "\n";
  const auto at = [&](std::uint32_t x, std::uint32_t y) { return testing::pixel_at(*image, x, y); };
  // The panel at (100, 34): the square from (112, 46) in the hue of blue, the strip beside it.
  EXPECT_TRUE(near(at(112 + 133, 46 + 14), 0x08, 0x08, 0xe4, 24));
  // Not quite white: the first cell is drawn in the shade of its centre, about (237, 237, 246),
  // which the tolerance of 24 admits.
  EXPECT_TRUE(near(at(112 + 3, 46 + 3), 0xff, 0xff, 0xff, 24));
  // The last row of cells has brightness 0.036, so even its blue is only about 9.
  EXPECT_TRUE(near(at(112 + 70, 46 + 137), 0x00, 0x00, 0x00, 24));
  // The strip starts at 112 + 148 = 260, and 4 px down is still its first segment, hue 0.
  EXPECT_TRUE(near(at(260 + 8, 46 + 4), 0xff, 0x00, 0x00, 24));
  // The panel covers the row below it.
  EXPECT_TRUE(near(at(100 + 180, 100), 0xff, 0xff, 0xff, 4));
}

}  // namespace
}  // namespace qelt2::widgets::property_grid
