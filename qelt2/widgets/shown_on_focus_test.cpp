// A control the focus reaches below a scroll view's edge asks the view to show it; the view
// does the scrolling, the focus code none.

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/checkbox.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace qelt2::widgets {
namespace {

using containers::Column;
using scroll::ScrollView;
using scroll::ScrollViewElement;
using testing::WidgetHarness;
using widget::InputEvent;

// A block of 600 px in a viewport of 300 puts the control out of sight, so the offset can leave 0
// only if the control's focus event asks for it.
TEST(ShownOnFocus, EachControlTheFocusReachesBelowTheEdgeComesIntoView) {
  struct Case {
    std::string_view type_name;
    // A factory, because the column takes ownership of the control it is given.
    std::function<WidgetPtr()> control;
  };
  const Case cases[] = {
      {"Button", [] { return std::make_unique<input::Button>(input::Button("Save")); }},
      {"Toggle", [] { return std::make_unique<input::Toggle>(input::Toggle()); }},
      {"Checkbox", [] { return std::make_unique<input::Checkbox>(input::Checkbox()); }},
      {"SpinBox", [] { return std::make_unique<input::SpinBox>(input::SpinBox(1, 1, 100, 1)); }},
      {"TimePicker", [] { return std::make_unique<pickers::TimePicker>(pickers::TimePicker()); }},
      {"TextField", [] { return std::make_unique<text_edit::TextField>(text_edit::TextField("ab")); }},
  };
  for (const Case& c : cases) {
    // Names the control in a failure, since all cases share the same expectations.
    SCOPED_TRACE(c.type_name);
    WidgetHarness h({.viewport = {400, 300}});
    h.mount(ScrollView(Column().child(scroll::testing::Block(400, 600)).child(c.control())));
    h.frame();
    const NodeId id = h.find(c.type_name).value();
    const auto& view = h.element<ScrollViewElement>(ScrollViewElement::TYPE_NAME);
    ASSERT_EQ(view.scroll_offset().y, 0);
    // Focus is set and announced by hand, so the result does not depend on how Tab picks its
    // target.
    h.tree.input().focused = id;
    h.tree.deliver_event(id, {InputEvent::FocusGained{}});
    h.frame();
    const Rect b = h.tree.element(id)->bounds();
    EXPECT_GT(view.scroll_offset().y, 0);
    // Bounds are in content coordinates, so the offset is subtracted to get the place on screen: a
    // control 30 px high at y 600 ends at 630 and needs an offset of at least 330.
    EXPECT_LE(b.y + b.height - view.scroll_offset().y, 300);
  }
}

}  // namespace
}  // namespace qelt2::widgets
