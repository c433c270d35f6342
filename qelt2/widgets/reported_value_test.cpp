// Widgets that only report their value, in the real tree: two activations before the page
// answers build on each other, and the next widget value the page passes wins again.

#include "qelt2/widgets/reported_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/checkbox.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/popup/multiselect.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets {
namespace {

using testing::WidgetHarness;
using widget::InputEvent;

struct Reports {
  std::vector<std::string> lines;
  template <class T>
  Callback<T> into() {
    return Callback<T>([this](T value) { lines.push_back(fmt::format("{}", value)); });
  }
};

struct Case {
  std::string_view type_name;
  std::function<WidgetPtr(Reports&)> build;
  // The n-th activation of the widget at its node.
  std::function<void(WidgetHarness&, NodeId, int)> activate;
  std::vector<std::string> twice;
};

void click_centre(WidgetHarness& h, NodeId id, int) {
  const Rect b = h.tree.element(id)->bounds();
  h.press(b.x + b.width / 2, b.y + b.height / 2);
  h.release(b.x + b.width / 2, b.y + b.height / 2);
}

// The list opens at the first activation; the n-th toggles the first or the second row.
void press_row(WidgetHarness& h, NodeId id, int n) {
  auto& field = h.element<popup::MultiselectElement>(id);
  if (!field.is_open()) h.press(50, 20);
  const Rect p = field.popup_rect();
  h.press(p.x + 20, p.y + 36 * static_cast<float>(n % 2) + 18);
}

std::vector<input::DropdownItem> items() { return {{"a", "A", {}, false}, {"b", "B", {}, false}}; }

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {input::CheckboxElement::TYPE_NAME,
       [](Reports& r) { return share_widget(input::Checkbox().with_on_change(r.into<bool>())); }, click_centre,
       {"true", "false"}},
      {input::ToggleElement::TYPE_NAME,
       [](Reports& r) { return share_widget(input::Toggle().with_on_change(r.into<bool>())); }, click_centre,
       {"true", "false"}},
      {input::SegmentedButtonElement::TYPE_NAME,
       [](Reports& r) {
         return share_widget(
             input::SegmentedButton({{"Day", {}}, {"Week", {}}, {"Month", {}}}, 0).with_on_change(r.into<std::size_t>()));
       },
       [](WidgetHarness& h, NodeId id, int) {
         h.tree.deliver_event(id, {InputEvent::FocusGained{}});
         h.tree.deliver_event(id, {InputEvent::KeyDown{widget::KeyCode::Right}});
       },
       {"1", "2"}},
      {popup::MultiselectElement::TYPE_NAME,
       [](Reports& r) {
         return share_widget(popup::Multiselect(items(), {}).with_width(zss::StyleSize{300}).with_on_change(
             r.into<popup::Selection>()));
       },
       press_row, {"[0]", "[0, 1]"}},
  };
  return table;
}

TEST(ReportedValue, TwoActivationsInOneFrameBuildOnEachOtherAndTheNextUpdateWins) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.type_name);
    Reports reports;
    WidgetHarness h({.viewport = {400, 400}, .measurer = false});
    const WidgetPtr widget = c.build(reports);
    h.mount(containers::Column().child(widget));
    h.frame();
    const NodeId id = h.find(c.type_name).value();
    c.activate(h, id, 0);
    c.activate(h, id, 1);
    EXPECT_EQ(reports.lines, c.twice);

    // The page passes its old value again: the next report starts from it.
    h.update(containers::Column().child(widget));
    reports.lines.clear();
    c.activate(h, id, 2);
    EXPECT_EQ(reports.lines, std::vector<std::string>{c.twice.front()});
  }
}

}  // namespace
}  // namespace qelt2::widgets
