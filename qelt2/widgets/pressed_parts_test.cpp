// Every widget of several pressable parts, built in the real tree: a left press on one part acts
// on that part alone, and the other buttons do nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qelt2/widgets/charts/pie_chart.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/list/list_view.h"
#include "qelt2/widgets/pickers/date_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/property_grid/property_grid.h"
#include "qelt2/widgets/table/testing/table_harness.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets {
namespace {

using testing::WidgetHarness;
using widget::InputEvent;
using widget::MouseButtonKind;

// One case of the test: build, then prepare, then part to find the point, then the presses, and
// observe before the log is compared. prepare, observe and then may be left empty and are tested
// before they are called; build and part are called unconditionally and must be set.
struct PressedPart {
  std::string_view name;
  std::string_view type_name;
  // The widget's callbacks keep a reference to the vector passed in, so it must outlive the
  // widget.
  std::function<WidgetPtr(std::vector<std::string>&)> build;
  // What is done before the press (a scroll), and where the press lands.
  std::function<void(WidgetHarness&)> prepare;
  // Asked after prepare has run, so it may read geometry that depends on it, such as a day cell of
  // an opened calendar.
  std::function<Point(WidgetHarness&)> part;
  // What the widget shows of the press that the callbacks do not tell.
  std::function<void(WidgetHarness&, std::vector<std::string>&)> observe;
  // The exact log lines in order. An empty list means that the left press must do nothing either.
  std::vector<std::string> pressed;
  // A press that follows the left one, on what it opened or showed.
  std::function<Point(WidgetHarness&)> then{};
};

// Captures the caller's log by reference and writes the reported index, so a press on row 1 gives
// "click 1".
Callback<std::uint64_t> logging(std::vector<std::string>& log) {
  return Callback<std::uint64_t>([&log](std::uint64_t i) { log.push_back("click " + std::to_string(i)); });
}

// Twenty rows of 40 px make 800 px, more than the 300 px viewport, which leaves room to scroll.
// Row 3 is the disabled one.
WidgetPtr rows(std::vector<std::string>& log) {
  std::vector<list::ListItem> items;
  for (int i = 0; i < 20; ++i) items.push_back({.title = "Meter " + std::to_string(i)});
  items[3].disabled = true;
  return share_widget(list::ListView(list::StaticItems{items}).with_item_height(40).with_on_click(logging(log)));
}

// y counts from the top edge of the list's box, not from its content, so the row hit depends on
// the scroll. At y 60 it is row 1 unscrolled; after 100 px of scroll, 60 + 100 = 160 is where row
// 4 begins. At y 30 the sum is 130, inside the disabled row 3.
Point row_centre(WidgetHarness& h, float y) {
  const Rect b = h.tree.element(h.find(list::ListViewElement::TYPE_NAME).value())->bounds();
  return {b.x + 100, b.y + y};
}

void scroll_down(WidgetHarness& h, float by) {
  // The delta is the negated distance: a positive by moves towards the later rows. The wheel event
  // is placed over the list itself.
  h.send({InputEvent::MouseWheel{.delta = -by, .position = row_centre(h, 20)}});
  h.frame();
}

// Two equal slices and no callback, so the log argument stays unused; the case reads the effect
// from the chart through observe. The legend has to be shown, as its second item is what gets
// pressed.
WidgetPtr halves(std::vector<std::string>&) {
  return share_widget(charts::PieChart({{"A", 1, {}}, {"B", 1, {}}})
                          .with_animation(false)
                          .with_labels(charts::LabelPosition::Hidden)
                          .with_legend(charts::LegendPosition::Bottom));
}

WidgetPtr table_of_rows(std::vector<std::string>& log) {
  // Each callback copies write, and each copy refers to the caller's log, so the callbacks stay
  // valid after this function returns. A cell press at (180, 144) is in column 180 / 120 = 1 and
  // row (144 - 44) / 40 = 2, and must log "focus 2 1" before "click 2".
  const auto write = [&log](std::string line) { log.push_back(std::move(line)); };
  return share_widget(
      table::testing::numbered_table(5)
          .with_sortable(true)
          .with_on_sort(Callback<std::size_t, table::SortDirection>(
              [write](std::size_t c, table::SortDirection) { write("sort " + std::to_string(c)); }))
          .with_on_row_click(Callback<std::uint64_t>([write](std::uint64_t r) { write("click " + std::to_string(r)); }))
          .with_on_cell_focus(Callback<std::uint64_t, std::size_t>(
              [write](std::uint64_t r, std::size_t c) { write("focus " + std::to_string(r) + " " + std::to_string(c)); })));
}

// Rows of 32 px in a grid 300 px wide, their values from x 100; the add row below them.
WidgetPtr properties(std::vector<std::string>& log) {
  using namespace property_grid;
  // "Live" is row 1, from y 32 to 64, so a press at (250, 48) lands on its value. The change
  // callback logs just the row, not the new value; the remove callback adds the name.
  return share_widget(
      PropertyGrid({{"Unit", ChoiceValue{{"kWh", "MWh"}, 0}}, {"Live", BoolValue{false}}})
          .with_label_width(100)
          .with_add_row(true)
          .with_on_change(Callback<std::size_t, PropertyValue>(
              [&log](std::size_t row, const PropertyValue&) { log.push_back("change " + std::to_string(row)); }))
          .with_on_remove(Callback<std::size_t, std::string>(
              [&log](std::size_t row, const std::string& name) { log.push_back("remove " + std::to_string(row) + " " + name); })));
}

// A picker at the top of a column, set to 14 March 2026 or 09:30.
WidgetPtr calendar(std::vector<std::string>& log) {
  return share_widget(containers::Column().child(share_widget(
      pickers::DatePicker()
          .with_selected(pickers::PickerDate{2026, 3, 14})
          .with_on_change(Callback<pickers::PickerDate>([&log](pickers::PickerDate d) {
            // The year is left out: 20 March reads "date 3/20".
            log.push_back("date " + std::to_string(d.month) + "/" + std::to_string(d.day));
          })))));
}

WidgetPtr clock(std::vector<std::string>& log) {
  return share_widget(containers::Column().child(share_widget(
      pickers::TimePicker()
          .with_selected(pickers::PickerTime{9, 30})
          .with_on_change(Callback<pickers::PickerTime>([&log](pickers::PickerTime t) {
            // Numbers are not padded, so a minute of 5 would read as "5". The case that presses
            // the hour arrow expects "time 10:30" once, after OK: a line logged by the arrow
            // itself would fail it.
            log.push_back("time " + std::to_string(t.hour) + ":" + std::to_string(t.minute));
          })))));
}

// Clicks the centre of the closed field and runs a frame, so that the cases can then ask the
// element for the parts of its pop-up. Being a template on the element class, each instance fits
// prepare directly.
template <class E>
void open_picker(WidgetHarness& h) {
  const Point field = centre(h.tree.element(h.find(E::TYPE_NAME).value())->bounds());
  h.press(field.x, field.y);
  h.release(field.x, field.y);
  h.frame();
}

auto& date_picker(WidgetHarness& h) { return h.element<pickers::DatePickerElement>(pickers::DatePickerElement::TYPE_NAME); }
auto& time_picker(WidgetHarness& h) { return h.element<pickers::TimePickerElement>(pickers::TimePickerElement::TYPE_NAME); }

charts::PieChartElement& chart(WidgetHarness& h) { return h.element<charts::PieChartElement>(charts::PieChartElement::TYPE_NAME); }

// Built once, on the first call. Cases hold functions rather than widgets or points, so each one
// gets a fresh widget, and positions are worked out against the harness it is mounted in.
const std::vector<PressedPart>& pressed_parts() {
  static const std::vector<PressedPart> table = {
      {"a list row", list::ListViewElement::TYPE_NAME, rows, {}, [](WidgetHarness& h) { return row_centre(h, 60); },
       {}, {"click 1"}},
      // Scrolled by 2.5 rows, the first row shown is cut in half: 60 px down lies in row 4.
      {"a row of a scrolled list", list::ListViewElement::TYPE_NAME, rows, [](WidgetHarness& h) { scroll_down(h, 100); },
       [](WidgetHarness& h) { return row_centre(h, 60); }, {}, {"click 4"}},
      {"a disabled row", list::ListViewElement::TYPE_NAME, rows, [](WidgetHarness& h) { scroll_down(h, 100); },
       [](WidgetHarness& h) { return row_centre(h, 30); }, {}, {}},
      // Columns of 120 px under a header of 44 px, rows of 40 px.
      {"a column title", table::TableViewElement::TYPE_NAME, table_of_rows, {}, [](WidgetHarness&) { return Point{180, 22}; },
       {}, {"sort 1"}},
      {"a table cell", table::TableViewElement::TYPE_NAME, table_of_rows, {}, [](WidgetHarness&) { return Point{180, 144}; },
       {}, {"focus 2 1", "click 2"}},
      {"a property's value", property_grid::PropertyGridElement::TYPE_NAME, properties, {},
       [](WidgetHarness&) { return Point{250, 48}; }, {}, {"change 1"}},
      {"a property's remove button", property_grid::PropertyGridElement::TYPE_NAME, properties,
       [](WidgetHarness& h) { h.move_to(250, 16); }, [](WidgetHarness&) { return Point{284, 16}; }, {},
       {"remove 0 Unit"}},
      {"a day of the calendar", pickers::DatePickerElement::TYPE_NAME, calendar, open_picker<pickers::DatePickerElement>,
       [](WidgetHarness& h) { return centre(date_picker(h).day_cell(20)); }, {}, {"date 3/20"}},
      {"the calendar's next month", pickers::DatePickerElement::TYPE_NAME, calendar, open_picker<pickers::DatePickerElement>,
       [](WidgetHarness& h) { return centre(date_picker(h).next_button()); },
       {}, {"date 4/2"}, [](WidgetHarness& h) { return centre(date_picker(h).day_cell(2)); }},
      {"an hour arrow, then OK", pickers::TimePickerElement::TYPE_NAME, clock, open_picker<pickers::TimePickerElement>,
       [](WidgetHarness& h) { return centre(time_picker(h).part_rect(pickers::TimePart::HourUp)); },
       {}, {"time 10:30"}, [](WidgetHarness& h) { return centre(time_picker(h).part_rect(pickers::TimePart::Ok)); }},
      {"a legend item", charts::PieChartElement::TYPE_NAME, halves, {},
       [](WidgetHarness& h) { return centre(chart(h).legend_areas().at(1)); },
       [](WidgetHarness& h, std::vector<std::string>& log) {
         // Turns each slice switched off into a line. Both start visible, so the right and middle
         // buttons must leave the log empty, and the left press on item 1 gives "hidden 1".
         for (std::size_t i = 0; i < chart(h).visible().size(); ++i) {
           if (!chart(h).visible()[i]) log.push_back("hidden " + std::to_string(i));
         }
       },
       {"hidden 1"}},
  };
  return table;
}

// Observed lines follow those the callbacks wrote. The log is emptied on return, so one press's
// lines never count for the next.
std::vector<std::string> outcome(WidgetHarness& h, const PressedPart& p, std::vector<std::string>& log) {
  h.frame();
  if (p.observe) p.observe(h, log);
  return std::exchange(log, {});
}

TEST(PressedParts, ALeftPressActsOnThePartItLandsOnAndOtherButtonsDoNothing) {
  for (const PressedPart& p : pressed_parts()) {
    SCOPED_TRACE(p.name);
    std::vector<std::string> log;
    WidgetHarness h({.viewport = {400, 300}, .measurer = false});
    // The widget is the root, so the viewport bounds it.
    const WidgetPtr widget = p.build(log);
    h.mount(*widget);
    h.frame();
    if (p.prepare) p.prepare(h);
    const Point at = p.part(h);

    // These go first, at the same point and on the same widget, so a pop-up they closed or a state
    // they altered would also upset the left press after them.
    for (const MouseButtonKind button : {MouseButtonKind::Right, MouseButtonKind::Middle}) {
      h.send({InputEvent::MouseDown{button, at}});
      h.send({InputEvent::MouseUp{button, at}});
      EXPECT_EQ(outcome(h, p, log), std::vector<std::string>{});
    }
    h.press(at.x, at.y);
    h.release(at.x, at.y);
    if (p.then) {
      // The second point is looked up after a frame, since the first press may have moved it: 2
      // March 2026 is a Monday and 2 April a Thursday, so day 2 sits in another column once the
      // next month is shown.
      h.frame();
      const Point next = p.then(h);
      h.press(next.x, next.y);
      h.release(next.x, next.y);
    }
    // Covers both presses where there are two, as the log is not read between them.
    EXPECT_EQ(outcome(h, p, log), p.pressed);
  }
}

}  // namespace
}  // namespace qelt2::widgets
