// Where each picker's popup opens when its field sits at the bottom of the window.

#include <gtest/gtest.h>

#include <functional>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/pickers/color_picker.h"
#include "qelt2/widgets/pickers/date_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::pickers {
namespace {

using containers::Column;
using containers::LengthSpec;
using containers::MainAlign;

// E must be the element class that the widget named by type builds, as the caller's string and
// template argument are not tied together here.
template <class E>
Rect popup_of(testing::WidgetHarness& h, std::string_view type) {
  return h.element<E>(type).popup_rect();
}

TEST(PickerPopups, NearTheBottomTheyOpenAboveOnlyWhenThereIsRoom) {
  // The field is 40 high and ends at the window's bottom, so its top is the viewport height less
  // 40. Each pair of cases lies on either side of the limit: the date popup needs 292 + 4 = 296,
  // which a top of 360 offers and one of 295 does not. The time popup needs 184 against 260 and
  // 170, the colour popup 390 against 420 and 380.
  struct Case {
    std::string_view type;
    std::function<Column()> page;
    // The element classes differ, so std::function hides them behind one signature for the table.
    std::function<Rect(testing::WidgetHarness&)> popup;
    Size size;
    float viewport_height;
    bool above;
  };
  const auto date = [] { return Column(DatePicker().with_width({PickerWidth::Kind::Pixels, 200})); };
  // The 24-hour form fixes the popup's width at 200; the 12-hour popup is wider.
  const auto time = [] { return Column(TimePicker().with_use_24h(true).with_width({PickerWidth::Kind::Pixels, 160})); };
  const auto colour = [] { return Column(ColorPicker()); };
  const auto date_popup = [](testing::WidgetHarness& h) { return popup_of<DatePickerElement>(h, "DatePicker"); };
  const auto time_popup = [](testing::WidgetHarness& h) { return popup_of<TimePickerElement>(h, "TimePicker"); };
  const auto colour_popup = [](testing::WidgetHarness& h) { return popup_of<ColorPickerElement>(h, "ColorPicker"); };
  // The field's top must lie at least the popup's height and the gap of 4 below the window's top.
  for (const Case& c : {Case{"DatePicker", date, date_popup, {280, 292}, 400, true},
                        Case{"DatePicker", date, date_popup, {280, 292}, 335, false},
                        Case{"TimePicker", time, time_popup, {200, 180}, 300, true},
                        Case{"TimePicker", time, time_popup, {200, 180}, 210, false},
                        Case{"ColorPicker", colour, colour_popup, {260, 386}, 460, true},
                        Case{"ColorPicker", colour, colour_popup, {260, 386}, 420, false}}) {
    testing::WidgetHarness h({.viewport = {400, c.viewport_height}});
    // A column of full height with its content at the end puts the field on the window's bottom
    // edge.
    h.mount(c.page().with_height(LengthSpec::percent(100)).with_main_align(MainAlign::End));
    h.frame();
    const float y = c.viewport_height - 40;
    ASSERT_EQ(h.tree.element(*h.find(c.type))->bounds().y, y) << c.type;
    // This presses the middle of the field's height, which opens the popup.
    h.press(20, y + 20);
    // Below, the popup starts after the field's 40 and the gap of 4.
    const float popup_top = c.above ? y - c.size.height - 4 : y + 44;
    EXPECT_EQ(c.popup(h), (Rect{0, popup_top, c.size.width, c.size.height})) << c.type << " " << c.viewport_height;
    // The next check indexes the list, so a wrong count has to end the test here.
    ASSERT_EQ(h.tree.overlays().size(), 1u);
    // The region covers field, gap and popup together, from whichever top is higher. For the date
    // popup above, it runs from 64 to 400.
    EXPECT_EQ(h.tree.overlays()[0].rect, (Rect{0, std::fmin(y, popup_top), c.size.width, c.size.height + 44}))
        << c.type << " " << c.viewport_height;
  }
}

}  // namespace
}  // namespace qelt2::widgets::pickers
