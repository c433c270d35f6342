// Every widget with a press, built in the real tree: Tab reaches it, it tells its role, and
// Enter and Space do what a click does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/checkbox.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/input/tool_button.h"
#include "qelt2/widgets/navigation/breadcrumb.h"
#include "qelt2/widgets/navigation/stepper.h"
#include "qelt2/widgets/navigation/tab.h"
#include "qelt2/widgets/pickers/color_picker.h"
#include "qelt2/widgets/pickers/date_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/popup/multiselect.h"
#include "qelt2/widgets/scroll/gesture_detector.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/visual/chip.h"

namespace qelt2::widgets {
namespace {

using testing::WidgetHarness;
using widget::A11yRole;
using widget::InputEvent;
using widget::KeyCode;

// What the widgets report into, and the tab selection a tab writes.
struct Log {
  std::vector<std::string> lines;
  signal::Signal<std::uint64_t> tab{0};

  Callback<> click() {
    return Callback<>([this] { lines.push_back("click"); });
  }
  Callback<std::size_t> item() {
    return Callback<std::size_t>([this](std::size_t i) { lines.push_back("item " + std::to_string(i)); });
  }
  Callback<bool> change() {
    return Callback<bool>([this](bool on) { lines.push_back(on ? "on" : "off"); });
  }
};

struct Pressable {
  std::string_view type_name;
  A11yRole role;
  std::function<WidgetPtr(Log&)> build;
};

std::vector<input::DropdownItem> two_items() { return {{"a", "A", {}, false}, {"b", "B", {}, false}}; }

const std::vector<Pressable>& pressables() {
  static const std::vector<Pressable> table = {
      {input::ButtonElement::TYPE_NAME, A11yRole::Button,
       [](Log& log) { return share_widget(input::Button("OK").with_on_click(log.click())); }},
      {input::ToolButtonElement::TYPE_NAME, A11yRole::Button,
       [](Log& log) { return share_widget(input::ToolButton("x", 24).with_on_click(log.click())); }},
      {input::CheckboxElement::TYPE_NAME, A11yRole::CheckBox,
       [](Log& log) { return share_widget(input::Checkbox().with_label("Hex").with_on_change(log.change())); }},
      {input::ToggleElement::TYPE_NAME, A11yRole::CheckBox,
       [](Log& log) { return share_widget(input::Toggle().with_on_change(log.change())); }},
      {scroll::GestureDetectorElement::TYPE_NAME, A11yRole::Button,
       [](Log& log) { return share_widget(scroll::GestureDetector(scroll::testing::Block(60, 30)).with_on_click(log.click())); }},
      {visual::ChipElement::TYPE_NAME, A11yRole::Button,
       [](Log& log) { return share_widget(visual::Chip("Water").with_on_click(log.click())); }},
      {navigation::TabElement::TYPE_NAME, A11yRole::Button,
       [](Log& log) { return share_widget(navigation::Tab("Readings", 7, log.tab)); }},
      // The click lands on the middle segment, which is not the selected one.
      // The click lands on the first item, the one that Tab focuses.
      {navigation::BreadcrumbElement::TYPE_NAME, A11yRole::List,
       [](Log& log) {
         return share_widget(navigation::Breadcrumb({{"Dashboard", {}}, {"A", {}}}).with_on_click(log.item()));
       }},
      {navigation::StepperElement::TYPE_NAME, A11yRole::List,
       [](Log& log) { return share_widget(navigation::Stepper().step("Meter").with_on_click(log.item())); }},
      {input::SegmentedButtonElement::TYPE_NAME, A11yRole::RadioGroup,
       [](Log& log) {
         return share_widget(input::SegmentedButton({{"A", {}}, {"B", {}}, {"C", {}}}, 2)
                                 .with_on_change(Callback<std::size_t>([&log](std::size_t) { log.lines.push_back("change"); })));
       }},
      {popup::DropdownElement::TYPE_NAME, A11yRole::ComboBox,
       [](Log&) { return share_widget(popup::Dropdown(two_items())); }},
      {popup::MultiselectElement::TYPE_NAME, A11yRole::ComboBox,
       [](Log&) { return share_widget(popup::Multiselect(two_items(), {})); }},
      {pickers::DatePickerElement::TYPE_NAME, A11yRole::ComboBox, [](Log&) { return share_widget(pickers::DatePicker()); }},
      {pickers::TimePickerElement::TYPE_NAME, A11yRole::ComboBox, [](Log&) { return share_widget(pickers::TimePicker()); }},
      {pickers::ColorPickerElement::TYPE_NAME, A11yRole::ComboBox,
       [](Log&) { return share_widget(pickers::ColorPicker()); }},
  };
  return table;
}

// What one activation did: the callbacks, the tab it took, the list it opened. The widget is
// then put back (the page's value passed again, the tab unselected, the list closed) for the
// next one.
std::vector<std::string> outcome(WidgetHarness& h, NodeId id, const WidgetPtr& widget, Log& log) {
  h.frame();
  std::vector<std::string> out = std::exchange(log.lines, {});
  if (log.tab.get_untracked() != 0) out.push_back("tab " + std::to_string(log.tab.get_untracked()));
  log.tab.set(0);
  if (h.tree.element(id)->accessibility()->expanded.value_or(false)) {
    out.push_back("open");
    // A press far off the field and its pop-up closes it.
    h.tree.deliver_event(id, {InputEvent::MouseDown{widget::MouseButtonKind::Left, {595, 295}}});
    h.tree.deliver_event(id, {InputEvent::MouseUp{widget::MouseButtonKind::Left, {595, 295}}});
  }
  h.update(containers::Column().child(widget));
  h.frame();
  return out;
}

TEST(PressableWidgets, EachIsATabStopWithARoleAndEnterAndSpaceActLikeAClick) {
  for (const Pressable& p : pressables()) {
    SCOPED_TRACE(p.type_name);
    Log log;
    WidgetHarness h({.viewport = {600, 300}});
    const WidgetPtr widget = p.build(log);
    h.mount(containers::Column().child(widget));
    h.frame();
    const NodeId id = h.find(p.type_name).value();
    const Rect b = h.tree.element(id)->bounds();
    ASSERT_GT(b.width * b.height, 0);
    ASSERT_LT(b.width * b.height, 600 * 300);

    EXPECT_EQ(h.tab(), id);
    const widget::A11yInfo info = h.tree.element(id)->accessibility().value();
    EXPECT_EQ(info.role, p.role);
    EXPECT_TRUE(info.focused);

    h.press(b.x + b.width / 2, b.y + b.height / 2);
    h.release(b.x + b.width / 2, b.y + b.height / 2);
    const std::vector<std::string> clicked = outcome(h, id, widget, log);
    EXPECT_FALSE(clicked.empty());
    for (const KeyCode key : {KeyCode::Enter, KeyCode::Space}) {
      SCOPED_TRACE(widget::debug_text(InputEvent{InputEvent::KeyDown{key}}));
      EXPECT_TRUE(h.key(key));
      EXPECT_EQ(outcome(h, id, widget, log), clicked);
    }
  }
}

// The field's first line in the dump: its box, with the border it is drawn with.
std::string field_box(WidgetHarness& h) {
  h.frame();
  const std::string dump = h.dump();
  return dump.substr(0, dump.find('\n'));
}

// The accent border shows keyboard focus; the focus a press leaves after a choice shows none.
TEST(PressableWidgets, AFieldFocusedByAPressShowsNoAccentBorderOnceClosed) {
  struct Field {
    std::string_view type_name;
    WidgetPtr widget;
    // The presses that open the list, choose its first row and leave it closed.
    std::vector<Point> presses;
  };
  const Field fields[] = {
      {popup::DropdownElement::TYPE_NAME, share_widget(popup::Dropdown(two_items()).with_width(zss::StyleSize{200})),
       {{100, 20}, {100, 62}}},
      {popup::MultiselectElement::TYPE_NAME,
       share_widget(popup::Multiselect(two_items(), {}).with_width(zss::StyleSize{200})), {{50, 20}, {50, 62}, {50, 20}}},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.type_name);
    WidgetHarness h({.viewport = {600, 300}, .measurer = false});
    h.mount(containers::Column().child(f.widget));
    h.frame();
    const NodeId id = h.find(f.type_name).value();
    const std::string plain = field_box(h);
    EXPECT_EQ(h.tab(), id);
    EXPECT_NE(field_box(h).find("/2"), std::string::npos) << field_box(h);

    // The tree focuses the pressed field before the press reaches it.
    h.tree.deliver_event(id, {InputEvent::FocusLost{}});
    h.tree.deliver_event(id, {InputEvent::FocusGained{}});
    for (const Point p : f.presses) {
      h.press(p.x, p.y);
      h.release(p.x, p.y);
    }
    ASSERT_FALSE(h.tree.element(id)->accessibility()->expanded.value_or(true));
    EXPECT_TRUE(h.tree.element(id)->accessibility()->focused);
    EXPECT_EQ(field_box(h), plain);
    // A key shows it again.
    h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Down}});
    EXPECT_NE(field_box(h).find("/2"), std::string::npos) << field_box(h);
  }
}

}  // namespace
}  // namespace qelt2::widgets
