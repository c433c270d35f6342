// The input widgets in their states on one page, rendered offscreen and checked by probes.

#include <gtest/gtest.h>

#include <iostream>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/checkbox.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/input/tool_button.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::input {
namespace {

using containers::Column;
using containers::Row;
using testing::WidgetHarness;

// The probes below compare against these colours, so a change here needs the same change there;
// #2563eb, for one, is checked as 0x25, 0x63, 0xeb.
constexpr std::string_view kSheet = R"(
Button { background-color: #2563eb; border-radius: 6; }
Button:hover { background-color: #1d4ed8; }
Button:selected { background-color: #059669; }
)";

// Compares red, green and blue one by one and leaves alpha out. The tolerance leaves room for
// rounding and blending in the renderer: with 6, a red of 0x25 (37) accepts 31 to 43.
bool near(const std::array<int, 4>& p, int r, int g, int b, int tolerance = 6) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

TEST(InputGallery, EveryInputWidgetRendersInItsStates) {
  // The signal holds 2 and the third button is selected when it equals 2, so that button takes the
  // :selected colour.
  signal::Signal<std::int64_t> tab(2);
  WidgetHarness h({.sheet = kSheet, .viewport = {520, 360}});
  const std::string check(visual::icons::CHECK);
  h.mount(Column()
              .with_gap(12)
              .child(Row(Button("Normal"), Button("Hovered"), Button("Chosen").with_selected_when(tab, 2),
                         Button("Off").with_disabled(true), Button("Icon").with_icon(check))
                         .with_gap(8))
              .child(Row(ToolButton(check, 24), ToolButton(check, 24).with_active(true),
                         ToolButton(check, 24).with_label("Tool"))
                         .with_gap(8))
              .child(Row(Checkbox(), Checkbox(true).with_label("Checked"), Checkbox(true).with_disabled(true)).with_gap(12))
              .child(Row(Toggle(), Toggle(true), Toggle(true).with_disabled(true)).with_gap(12))
              .child(SegmentedButton({{"Day", {}}, {"Week", check}, {"Month", {}}}, 1))
              .child(SpinBox(42, 0, 100, 1).with_width({SpinWidth::Kind::Pixels, 140})));
  // Layout has to run before the bounds are read below, and the pointer has to move before the
  // image is rendered, or the second button would not show its hover colour.
  h.frame();
  const Rect hovered = h.element<widget::Element>("Button", 1).bounds();
  h.move_to(hovered.x + 4, hovered.y + 4);
  const auto image = testing::render_frame(h);
  // Skipping leaves the test here, so the code below can count on having an image.
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = testing::write_png_if_asked(*image, "input_gallery")) std::cout << "wrote " << *path << "\n";
  // Takes an offset from a widget's top left corner and cuts the sum down to a whole pixel.
  const auto probe = [&](const Rect& r, float dx, float dy) {
    return testing::pixel_at(*image, static_cast<std::uint32_t>(r.x + dx), static_cast<std::uint32_t>(r.y + dy));
  };
  const auto at = [&](std::string_view type, std::size_t nth) { return h.element<widget::Element>(type, nth).bounds(); };

  // The point 3,3 lies within the 6 px rounded corner, about 4.2 from the corner's centre at 6,6,
  // and clear of the centred label.
  EXPECT_TRUE(near(probe(at("Button", 0), 3, 3), 0x25, 0x63, 0xeb));
  EXPECT_TRUE(near(probe(at("Button", 1), 3, 3), 0x1d, 0x4e, 0xd8));
  EXPECT_TRUE(near(probe(at("Button", 2), 3, 3), 0x05, 0x96, 0x69));
  // Disabled: the fill at half opacity over white.
  const auto off = probe(at("Button", 3), 3, 3);
  EXPECT_TRUE(near(off, 0xc6, 0xd4, 0xf8, 24)) << off[0] << "," << off[1] << "," << off[2];
  EXPECT_TRUE(near(probe(at("ToolButton", 1), 2, 16), 0xf3, 0xf4, 0xf6));
  // One pixel down is still on the 2 px border, which has the accent colour when checked; the
  // unchecked box is probed at 4 down, past its border, to see the white fill.
  EXPECT_TRUE(near(probe(at("Checkbox", 1), 10, 1), 0x3b, 0x82, 0xf6));
  EXPECT_TRUE(near(probe(at("Checkbox", 0), 10, 4), 0xff, 0xff, 0xff));
  EXPECT_TRUE(near(probe(at("Toggle", 0), 40, 12), 0xe5, 0xe7, 0xeb));
  EXPECT_TRUE(near(probe(at("Toggle", 1), 4, 12), 0x3b, 0x82, 0xf6));
  // This toggle is on but disabled, and it shows the same grey as the one that is off.
  EXPECT_TRUE(near(probe(at("Toggle", 2), 4, 12), 0xe5, 0xe7, 0xeb));
  const Rect segmented = at("SegmentedButton", 0);
  // The middle of the bar falls into the second segment, the selected one, and 4 px down is below
  // the border and above the icon and label, so the probe meets plain fill.
  EXPECT_TRUE(near(probe(segmented, segmented.width / 2, 4), 0x3b, 0x82, 0xf6));
  EXPECT_TRUE(near(probe(segmented, 6, 4), 0xff, 0xff, 0xff));
  // Offset 0 reads the left edge itself, where the border may blend with what lies beside it,
  // hence the wider tolerance.
  EXPECT_TRUE(near(probe(at("SpinBox", 0), 0, 20), 0xd1, 0xd5, 0xdb, 20));
}

}  // namespace
}  // namespace qelt2::widgets::input
