// The three pickers open side by side, rendered offscreen and checked by probes.

#include <gtest/gtest.h>

#include <iostream>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/pickers/color_picker.h"
#include "qelt2/widgets/pickers/date_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/testing/render_png.h"

namespace qelt2::widgets::pickers {
namespace {

using containers::Row;
using testing::WidgetHarness;
using widget::InputEvent;

bool near(const std::array<int, 4>& p, int r, int g, int b, int tolerance = 6) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

std::string bytes(const std::array<int, 4>& p) { return fmt::format("{},{},{}", p[0], p[1], p[2]); }

TEST(PickerGallery, EveryOpenPickerRendersItsPopupAboveThePage) {
  WidgetHarness h({.viewport = {820, 460}});
  h.mount(Row(DatePicker().with_width({PickerWidth::Kind::Pixels, 200}).with_selected(PickerDate{2026, 3, 7}),
              TimePicker().with_width({PickerWidth::Kind::Pixels, 160}).with_selected(PickerTime{14, 5}),
              ColorPicker({255, 0, 0, 255}).with_width({PickerWidth::Kind::Pixels, 200}))
              .with_gap(90));
  h.frame();
  // Each opened straight on its node: through the window a press on one closes the others.
  for (const std::string_view type : {"DatePicker", "TimePicker", "ColorPicker"}) {
    const NodeId id = h.find(type).value();
    const Rect b = h.tree.element(id)->bounds();
    h.tree.deliver_event(id, {InputEvent::MouseDown{widget::MouseButtonKind::Left, {b.x + 4, b.y + 4}}});
  }
  const auto image = testing::render_frame(h, {0.5f, 0.5f, 0.5f, 1});
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = testing::write_png_if_asked(*image, "picker_gallery")) std::cout << "wrote " << *path << "\n";
  const auto probe = [&](float x, float y) {
    return testing::pixel_at(*image, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
  };

  const auto& date = h.element<DatePickerElement>("DatePicker");
  const Rect seventh = date.day_cell(7);
  EXPECT_TRUE(near(probe(seventh.x + 6, seventh.y + 18), 0x3b, 0x82, 0xf6)) << bytes(probe(seventh.x + 6, seventh.y + 18));
  const Rect calendar = date.popup_rect();
  EXPECT_TRUE(near(probe(calendar.x + 140, calendar.y + calendar.height - 4), 255, 255, 255));

  const auto& time = h.element<TimePickerElement>("TimePicker");
  const Rect ok = time.part_rect(TimePart::Ok);
  EXPECT_TRUE(near(probe(ok.x + 6, ok.y + 6), 0x3b, 0x82, 0xf6));
  // The "PM" column lies on the popup's white, not on the grey page.
  const Rect meridiem = time.meridiem_box();
  EXPECT_TRUE(near(probe(meridiem.x + meridiem.width - 2, meridiem.y + 2), 255, 255, 255))
      << bytes(probe(meridiem.x + meridiem.width - 2, meridiem.y + 2));

  const auto& color = h.element<ColorPickerElement>("ColorPicker");
  const Rect editor = color.popup_rect();
  // Square cell (column 8, row 4) of hue 0; the hue bar's fifth band (120°); the preview.
  EXPECT_TRUE(near(probe(editor.x + 122, editor.y + 72), 183, 86, 86)) << bytes(probe(editor.x + 122, editor.y + 72));
  EXPECT_TRUE(near(probe(editor.x + 238, editor.y + 91), 0, 255, 0)) << bytes(probe(editor.x + 238, editor.y + 91));
  EXPECT_TRUE(near(probe(editor.x + 24, editor.y + 354), 255, 0, 0));
  EXPECT_TRUE(near(probe(editor.x + 56, editor.y + 304), 0xf9, 0xfa, 0xfb));
  // The page outside the popups keeps its grey (linear 0.5).
  EXPECT_TRUE(near(probe(810, 450), 188, 188, 188)) << bytes(probe(810, 450));
}

}  // namespace
}  // namespace qelt2::widgets::pickers
