// Every widget's update in the real tree: the same value again measures nothing; a value with
// one field that sizes the widget changed relays it out, to the bounds a fresh tree gives.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/charts/pie_chart.h"
#include "qelt2/widgets/containers/animated_size.h"
#include "qelt2/widgets/containers/card.h"
#include "qelt2/widgets/containers/center.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/flex.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/containers/show_if.h"
#include "qelt2/widgets/containers/sidebar.h"
#include "qelt2/widgets/containers/stack.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/checkbox.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/input/tool_button.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/navigation/breadcrumb.h"
#include "qelt2/widgets/navigation/stepper.h"
#include "qelt2/widgets/navigation/tab.h"
#include "qelt2/widgets/navigation/tab_bar.h"
#include "qelt2/widgets/overlay/top_app_bar.h"
#include "qelt2/widgets/pickers/color_picker.h"
#include "qelt2/widgets/pickers/date_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/popup/combobox.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/popup/popup_panel.h"
#include "qelt2/widgets/property_grid/property_grid.h"
#include "qelt2/widgets/routing/router_view.h"
#include "qelt2/widgets/scroll/grid.h"
#include "qelt2/widgets/scroll/page.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/scroll/virtual_flex.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "qelt2/widgets/visual/chip.h"
#include "qelt2/widgets/visual/divider.h"
#include "qelt2/widgets/visual/icon.h"
#include "qelt2/widgets/visual/rich_text.h"

namespace qelt2::widgets {
namespace {

using containers::Row;
using scroll::testing::Block;
using testing::WidgetHarness;
using widget::tree::layout::Rect;

// The widget under test, inside a row that lets it take its own size.
Row placed(const WidgetPtr& widget) { return Row().child(widget); }

// Every shown node's bounds, depth first; a hidden node keeps those of its last layout.
void collect_bounds(const widget::tree::WidgetTree& tree, NodeId id, std::vector<Rect>& out) {
  const widget::tree::Node* n = tree.node(id);
  // A hidden node is left out together with its whole subtree. Its stale bounds depend on earlier
  // layouts, so they would differ between an updated tree and a fresh one that show the same
  // thing.
  if (!n || !n->element->is_visible()) return;
  // Only rectangles are recorded, parent before children. A node that is missing or left over
  // shows up as a list of another length.
  out.push_back(n->element->bounds());
  for (const NodeId child : n->children) collect_bounds(tree, child, out);
}

std::vector<Rect> bounds_of(const WidgetHarness& h) {
  std::vector<Rect> out;
  // A tree without a root gives an empty list, as the optional must not be dereferenced then.
  if (h.tree.root()) collect_bounds(h.tree, *h.tree.root(), out);
  return out;
}

// True when the settle measured nothing.
bool settles_without_measuring(WidgetHarness& h) {
  // The counter has to be read before settling. If it is the same afterwards, no layout pass ran
  // anywhere in the tree, which is a wider statement than one element's dirty flag.
  const std::uint64_t pass = h.tree.layout_state().pass;
  h.settle();
  return h.tree.layout_state().pass == pass;
}

// The widgets are held as functions so that each mount and each update asks for the value anew.
// The type name doubles as a check that the node under test is the expected element.
struct Case {
  std::string_view type_name;
  std::function<WidgetPtr()> value;
  // The same value with one field that sizes the widget changed; none where no field does.
  std::function<WidgetPtr()> resized;
};

// The lambda owns a copy of the widget, so the result may outlive the argument. std::function
// needs a copyable callable, hence W must be copy constructible.
template <class W>
std::function<WidgetPtr()> make(W widget) {
  return [widget] { return share_widget(widget); };
}

// Nothing here sets this signal, so it stays at 1: a ShowIf that waits for 1 shows its block, and
// one that waits for 2 hides it. Both values of the case share the signal and differ only in the
// number they wait for.
const signal::Signal<std::int64_t>& shown_tab() {
  static const signal::Signal<std::int64_t> tab(1);
  return tab;
}

// Shared by all the tabs that tab() makes, so two tabs in one case differ only in the field being
// tested and not in the signal they hold.
const signal::Signal<std::uint64_t>& tab_selection() {
  static const signal::Signal<std::uint64_t> selection(0);
  return selection;
}

navigation::Tab tab(std::string label) { return navigation::Tab(std::move(label), 1, tab_selection()); }

// Everything but the width is fixed, so a change of bounds between two of these boxes can only
// come from the width.
input::SpinBox spin_box(float width) {
  return input::SpinBox(5, 0, 10, 1).with_width({input::SpinWidth::Kind::Pixels, width});
}

// Stays true for the whole run. Both panels of the popup case hold the same signal, which leaves
// the minimum width as their one difference.
const signal::Signal<bool>& panel_open() {
  static const signal::Signal<bool> open(true);
  return open;
}

// A fixed rectangle shared by both popup values, so the anchor cannot be what moves the bounds.
const signal::Signal<Rect>& panel_anchor() {
  static const signal::Signal<Rect> anchor(Rect{20, 20, 40, 20});
  return anchor;
}

// Starts at "/a", the one path the router view in the table has a route for. Being static, the
// same router is handed over on mount and on update.
const routing::SharedRouter& router() {
  static const routing::SharedRouter shared = std::make_shared<Guarded<routing::Router>>("/a");
  return shared;
}

// Built once, so the values given on mount and on update are copies of one Reactive and do not
// come from separately made closures.
const containers::Reactive& reactive_label() {
  static const containers::Reactive reactive = containers::Reactive::of([] { return basic::Text("built"); });
  return reactive;
}

std::vector<input::DropdownItem> two_items() { return {{"a", "A", {}, false}, {"b", "B", {}, false}}; }

pickers::PickerWidth pixels(float width) { return {pickers::PickerWidth::Kind::Pixels, width}; }

std::vector<property_grid::PropertyRow> property_rows() {
  return {{"Serial", property_grid::TextValue{"A-100"}}, {"Address", property_grid::TextValue{"12"}}};
}

// The builder is a shared pointer, so both lists in the case carry the same one and differ in
// their gap alone. Each index gives a block of the same size, which keeps the cells' bounds
// independent of which of them are built.
scroll::ItemBuilder cell_builder() {
  static const scroll::ItemBuilder builder = std::make_shared<const std::function<WidgetPtr(std::uint64_t)>>(
      [](std::uint64_t) { return share_widget(Block(40, 30)); });
  return builder;
}

const std::vector<Case>& cases() {
  // Each row changes as little as possible between its two values, so a failure points to one
  // field. Tab has four rows because its label, icon, close button and badge are tested one by
  // one. The rich text turns wrapping off on purpose: a wrapping paragraph takes the full width on
  // offer, so "meters" in place of "meter" would not widen it. Rows with nullptr run only the half
  // with the unchanged value.
  static const std::vector<Case> table = {
      {basic::TextElement::TYPE_NAME, make(basic::Text("Water")), make(basic::Text("Water meter"))},
      {containers::LinearElement::ROW_TYPE_NAME, make(Row().with_gap(4).child(Block(20, 20))),
       make(Row().with_gap(8).child(Block(20, 20)))},
      {containers::LinearElement::COLUMN_TYPE_NAME, make(containers::Column().with_gap(4).child(Block(20, 20))),
       make(containers::Column().with_gap(4).with_height(containers::LengthSpec::px(90)).child(Block(20, 20)))},
      {containers::CardElement::TYPE_NAME, make(containers::Card(Block(40, 20))), nullptr},
      {containers::CenterElement::TYPE_NAME, make(containers::Center(Block(40, 20))), nullptr},
      {containers::StackElement::TYPE_NAME, make(containers::Stack(Block(40, 20))),
       nullptr},
      {containers::SidebarElement::TYPE_NAME, make(containers::Sidebar().item(Block(40, 20))), nullptr},
      {containers::DecoratedBoxElement::TYPE_NAME, make(containers::DecoratedBox(Block(40, 20))),
       make(containers::DecoratedBox())},
      {containers::PaddingElement::TYPE_NAME, make(containers::Padding(8, Block(40, 20))),
       make(containers::Padding(8, Block(40, 20)).with_left(20))},
      {containers::FlexElement::TYPE_NAME, make(containers::Flex(Block(40, 20), Block(40, 20)).with_gap(4)),
       make(containers::Flex(Block(40, 20), Block(40, 20)).with_gap(12))},
      {containers::AnimatedSizeElement::TYPE_NAME, make(containers::AnimatedSize(Block(40, 20))),
       make(containers::AnimatedSize(Block(40, 20)).with_axis(containers::SizeAxis::Vertical))},
      {containers::ShowIfElement::TYPE_NAME, make(containers::ShowIf(shown_tab(), 1, Block(40, 20))),
       make(containers::ShowIf(shown_tab(), 2, Block(40, 20)))},
      {containers::ReactiveElement::TYPE_NAME, make(reactive_label()), nullptr},
      {routing::RouterViewElement::TYPE_NAME,
       make(routing::RouterView(router(), {{"/a", [] { return std::make_unique<Block>(40, 20); }}})), nullptr},
      {overlay::TopAppBarElement::TYPE_NAME, make(overlay::TopAppBar("Meters")),
       make(overlay::TopAppBar("Meters").with_height(SizeSpec::px(64)))},
      {visual::DividerElement::TYPE_NAME, make(visual::Divider().with_length(80)),
       make(visual::Divider().with_length(120))},
      {visual::ChipElement::TYPE_NAME, make(visual::Chip("Water")), make(visual::Chip("Water").with_selected(true))},
      {visual::RichTextElement::TYPE_NAME, make(visual::RichText().with_wrap(false).span("Heat ").span("meter")),
       make(visual::RichText().with_wrap(false).span("Heat ").span("meters"))},
      {visual::IconElement::TYPE_NAME, make(visual::Icon("\ue88a")), nullptr},
      {navigation::StepperElement::TYPE_NAME, make(navigation::Stepper().step("Meter").step("Readings")),
       make(navigation::Stepper().step("Meter").step("Readings and export"))},
      {navigation::BreadcrumbElement::TYPE_NAME, make(navigation::Breadcrumb({{"Dashboard", {}}, {"Meters", {}}})),
       make(navigation::Breadcrumb({{"Dashboard", {}}, {"Meters", {}}}).with_separator("/ /"))},
      {navigation::TabElement::TYPE_NAME, make(tab("Meters")), make(tab("Meters and their readings"))},
      {navigation::TabElement::TYPE_NAME, make(tab("Meters")), make(tab("Meters").with_icon("\ue88a"))},
      {navigation::TabElement::TYPE_NAME, make(tab("Meters")), make(tab("Meters").with_closable(true))},
      {navigation::TabElement::TYPE_NAME, make(tab("Meters")), make(tab("Meters").with_badge("12"))},
      {navigation::TabBarElement::TYPE_NAME, make(navigation::TabBar(tab("Meters"))), nullptr},
      {input::SpinBoxElement::TYPE_NAME, make(spin_box(100)), make(spin_box(180))},
      {input::SegmentedButtonElement::TYPE_NAME, make(input::SegmentedButton({{"Day", {}}, {"Week", {}}}, 0)),
       make(input::SegmentedButton({{"Day", {}}, {"Week", {}}, {"Month", {}}}, 0))},
      {input::ButtonElement::TYPE_NAME, make(input::Button("OK")), make(input::Button("Cancel"))},
      {input::CheckboxElement::TYPE_NAME, make(input::Checkbox().with_label("Hex")),
       make(input::Checkbox().with_label("Hexadecimal"))},
      {input::ToolButtonElement::TYPE_NAME, make(input::ToolButton("x", 24)), make(input::ToolButton("x", 32))},
      {popup::DropdownElement::TYPE_NAME, make(popup::Dropdown(two_items())),
       make(popup::Dropdown(two_items()).with_width(zss::StyleSize{220}))},
      {popup::ComboboxElement::TYPE_NAME, make(popup::Combobox(two_items(), "A").with_width(zss::StyleSize{160})),
       make(popup::Combobox(two_items(), "A").with_width(zss::StyleSize{200}))},
      {popup::PopupPanelElement::TYPE_NAME,
       make(popup::PopupPanel(panel_open(), panel_anchor()).child(Block(80, 40))),
       make(popup::PopupPanel(panel_open(), panel_anchor()).with_min_width(300).child(Block(80, 40)))},
      {pickers::ColorPickerElement::TYPE_NAME, make(pickers::ColorPicker().with_width(pixels(160))),
       make(pickers::ColorPicker().with_width(pixels(200)))},
      {pickers::DatePickerElement::TYPE_NAME, make(pickers::DatePicker().with_width(pixels(160))),
       make(pickers::DatePicker().with_width(pixels(200)))},
      {pickers::TimePickerElement::TYPE_NAME, make(pickers::TimePicker().with_width(pixels(160))),
       make(pickers::TimePicker().with_width(pixels(200)))},
      {text_edit::TextFieldElement::TYPE_NAME, make(text_edit::TextField("12").with_icon("\ue8b6")),
       make(text_edit::TextField("12").with_icon("\ue8b6").with_width(zss::StyleSize{120}))},
      {list::ListViewElement::TYPE_NAME, make(list::ListView(list::StaticItems{{{"Meter 1"}, {"Meter 2"}}})),
       make(list::ListView(list::StaticItems{{{"Meter 1"}, {"Meter 2"}, {"Meter 3"}}}))},
      {property_grid::PropertyGridElement::TYPE_NAME, make(property_grid::PropertyGrid(property_rows())),
       make(property_grid::PropertyGrid(property_rows()).with_row_height(40))},
      {scroll::PageElement::TYPE_NAME, make(scroll::Page(Block(40, 400))),
       make(scroll::Page(Block(40, 400)).with_direction(scroll::ScrollDirection::Horizontal))},
      {scroll::ScrollViewElement::TYPE_NAME, make(scroll::ScrollView(Block(40, 400))),
       make(scroll::ScrollView(Block(40, 400)).with_direction(scroll::ScrollDirection::Both))},
      {scroll::GridElement::TYPE_NAME, make(scroll::Grid(2).child(Block(40, 20)).child(Block(40, 20))),
       make(scroll::Grid(1).child(Block(40, 20)).child(Block(40, 20)))},
      {scroll::VirtualFlexElement::TYPE_NAME, make(scroll::VirtualFlex(20, 30, cell_builder())),
       make(scroll::VirtualFlex(20, 30, cell_builder()).with_gap(6))},
      {charts::PieChartElement::TYPE_NAME, make(charts::PieChart({{"Heat", 3}, {"Water", 1}})),
       make(charts::PieChart({{"Heat", 3}, {"Water", 1}}).with_size(SizeSpec::px(120), SizeSpec::px(120)))},
  };
  return table;
}

// Runs each case in two halves: the same value again must leave the tree at rest, then the resized
// value must lead to the bounds of a tree built from it directly. The expected sizes come from
// that second tree, so no pixel numbers have to be kept up to date here.
TEST(WidgetUpdates, TheSameValueMeasuresNothingAndASizeFieldRelaysOutToTheFreshBounds) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.type_name);
    // A harness for each case keeps layout state and pass counts from carrying over into the next
    // one.
    WidgetHarness h;
    h.mount(placed(c.value()));
    // Two frames run before the first check, so that layout asked for during the first can still
    // be done. The fresh tree below gets two as well, which keeps the comparison even.
    h.frame();
    h.frame();
    // placed() makes a row the root, so the widget under test is its first child. The id is read
    // once and used again after both updates, which relies on an update with the same widget type
    // keeping the node.
    const NodeId id = h.tree.node(*h.tree.root())->children.at(0);
    // An assertion and not an expectation, since the remaining checks mean nothing for the wrong
    // element. It ends the whole test, so later cases do not run after it fails.
    ASSERT_EQ(h.tree.element(id)->type_name(), c.type_name);
    ASSERT_FALSE(h.tree.element(id)->is_dirty(widget::DIRTY_LAYOUT));

    // Checks both levels: the flag shows that the widget's own update asked for no layout, and the
    // settle shows that the row around it did not need any either.
    h.update(placed(c.value()));
    EXPECT_FALSE(h.tree.element(id)->is_dirty(widget::DIRTY_LAYOUT));
    EXPECT_TRUE(settles_without_measuring(h));
    // An empty std::function tests false, so widgets without a sizing field stop here.
    if (!c.resized) continue;

    h.update(placed(c.resized()));
    // Has to be read before the next frame, because the layout in that frame clears the flag.
    EXPECT_TRUE(h.tree.element(id)->is_dirty(widget::DIRTY_LAYOUT));
    h.frame();
    WidgetHarness fresh;
    fresh.mount(placed(c.resized()));
    fresh.frame();
    fresh.frame();
    // Compares the whole tree and not just the widget, so children placed by an outdated layout
    // are caught too.
    EXPECT_EQ(bounds_of(h), bounds_of(fresh));
  }
}

// The tree relays a container out for its children, whatever the container's own update says.
TEST(WidgetUpdates, AChangedOrEmptiedChildListRelaysOutItsParent) {
  // The widget is kept as a pointer here, and the same one goes to the updated tree and to the
  // fresh tree of its step.
  struct Step {
    const char* change;
    WidgetPtr next;
  };
  // The padding is 8 on each side in all the steps, the last one included, where it is spelled out
  // side by side because there is no child to pass. Only the child differs, so a relayout cannot
  // be put down to the padding's own fields.
  const Step steps[] = {
      {"a child grows", share_widget(containers::Padding(8, basic::Text("Heat meter in the boiler room")))},
      {"a child of another type", share_widget(containers::Padding(8, Block(90, 50)))},
      {"no child", share_widget(containers::Padding().with_left(8).with_right(8).with_top(8).with_bottom(8))},
  };
  // Lives outside the loop, so each step starts from the result of the one before: the text grows,
  // gives way to a block, and the block is then removed. The order of the steps is therefore part
  // of the test.
  WidgetHarness h;
  h.mount(placed(share_widget(containers::Padding(8, basic::Text("Heat")))));
  h.frame();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    h.update(placed(step.next));
    h.frame();
    WidgetHarness fresh;
    fresh.mount(placed(step.next));
    fresh.frame();
    // A child that survived the last step would add a rectangle here that the fresh tree does not
    // have.
    EXPECT_EQ(bounds_of(h), bounds_of(fresh));
  }
}

// A size the style sheet sets is kept when the page hands the widget the same value again.
TEST(WidgetUpdates, AStyledSizeOutlastsAnUpdate) {
  struct Styled {
    const char* sheet;
    std::function<WidgetPtr()> value;
  };
  // Where a value sets the same property as its sheet, it uses another number, so an update that
  // put the widget's value back would show: the flex blocks would go from 8 px apart to 12. The
  // property grid and the rich text set no size; a lost style width would let the paragraph wrap
  // at the width on offer instead of 60.
  const Styled cases[] = {
      {"Flex { gap: 8; }", make(containers::Flex(Block(40, 20), Block(40, 20)).with_gap(12))},
      {"Grid { gap: 9; }", make(scroll::Grid(2).with_gap(2).child(Block(40, 20)).child(Block(40, 20)).child(Block(40, 20)))},
      {"TopAppBar { height: 70; }", make(overlay::TopAppBar("Meters").with_height(SizeSpec::px(50)))},
      {"DatePicker { width: 230; }", make(pickers::DatePicker().with_width(pixels(160)))},
      {"TimePicker { width: 230; }", make(pickers::TimePicker().with_width(pixels(160)))},
      {"ColorPicker { width: 230; }", make(pickers::ColorPicker().with_width(pixels(160)))},
      {"ListView { width: 210; height: 130; item-height: 30; }",
       make(list::ListView(list::StaticItems{{{"Meter 1"}, {"Meter 2"}}}).with_item_height(48))},
      {"PropertyGrid { width: 250; height: 90; }", make(property_grid::PropertyGrid(property_rows()))},
      {"RichText { width: 60; }", make(visual::RichText().span("Heat meter in the boiler room"))},
  };
  for (const Styled& c : cases) {
    SCOPED_TRACE(c.sheet);
    WidgetHarness h(testing::HarnessOptions{.sheet = c.sheet});
    h.mount(placed(c.value()));
    h.frame();
    // The baseline is the same tree before the update, so the check is about what the update
    // changes and not about particular sizes.
    const std::vector<Rect> styled = bounds_of(h);
    h.update(placed(c.value()));
    // Lays out anything the update marked; without this frame the old bounds would still be in
    // place and the comparison would prove nothing.
    h.frame();
    EXPECT_EQ(bounds_of(h), styled);
  }
}

}  // namespace
}  // namespace qelt2::widgets
