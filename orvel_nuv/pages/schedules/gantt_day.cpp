/*
 * Draws today's chart: an hour header, then a row per rule with its label and its bars over a grid
 * of 24 drop cells. gantt_day_pane builds the view again when the language, rules or devices
 * change, and each build reads the time once for header, marker and rows. A bar dragged onto a
 * cell carries its rule's id, which the cell hands to move_rule_to_hour; a click on the bar opens
 * the rule dialog instead.
 */
#include "orvel_nuv/pages/schedules/gantt_day.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/schedules/chart_parts.h"
#include "orvel_nuv/pages/schedules/gantt_actions.h"
#include "orvel_nuv/pages/schedules/gantt_layout.h"
#include "orvel_nuv/pages/schedules/rule_move.h"
#include "qelt2/async_runtime/time_zone.h"
#include "qelt2/async_runtime/wall_clock.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/basic/whole_text.h"
#include "qelt2/widgets/containers/stack.h"
#include "qelt2/widgets/navigation/tooltip.h"
#include "qelt2/widgets/scroll/draggable.h"
#include "qelt2/widgets/scroll/drop_area.h"

namespace orvel_nuv::pages::schedules {

namespace w = qelt2::widgets;

namespace {

using w::containers::Reactive;
using w::containers::Stack;

// Ties the two ends of a drag together: bar_drag gives it to the bars and hour_cell accepts
// nothing else.
constexpr std::string_view DRAG_TYPE = "gantt-bar";
constexpr unsigned HOURS = 24;
// The heights the stacked layers fill: the header's axis and a rule row inside its padding.
constexpr float AXIS_HEIGHT = 40;
constexpr float ROW_HEIGHT = 44;
constexpr LabelCell DAY_LABEL{.width = 160, .left = 12, .right = 8, .vertical = 4, .gap = 8, .dot_padding = 2,
                              .text_gap = 1};

// What every row of one build shares.
struct DayEnv {
  context::AppCtx app;
  api::ApiClient api;
  EditedRule editing;
  OpenFlag open;
  float now_fraction;
};

std::string_view hour_class(unsigned h, unsigned current) {
  // The current hour is tested first and so wins over a major one: at 12 the label is current,
  // while 0, 6 and 18 stay major.
  if (h == current) return "gantt-time-label-current";
  return h % 6 == 0 ? "gantt-time-label-major" : "gantt-time-label";
}

ClassedRow header(const DayHeader& today) {
  auto date = Column(text(today.date, "gantt-date-label"), text(today.weekday, "gantt-date-day"))
                  .with_width(w::containers::LengthSpec::px(160))
                  .with_gap(2);
  Row hours = Row().with_cross_align(CrossAlign::Center);
  for (unsigned h = 0; h < HOURS; ++h) hours.child(boxed(text(fmt::format("{:02}", h), hour_class(h, today.hour)), "grow"));
  // Hours and marker lie in one stack inside plot_area, as they do in the rule rows, and the
  // marker is placed by the same fraction there.
  auto axis = Stack(fixed_height(std::move(hours), AXIS_HEIGHT), gantt_now_marker_row(today.now_fraction, AXIS_HEIGHT));
  return w::styled(Row(Padding(0, std::move(date)).with_left(16).with_right(12).with_top(4).with_bottom(4), plot_area(std::move(axis)))
                       .with_cross_align(CrossAlign::Center))
      .class_("gantt-time-header");
}

// The area is as tall as the box it is in, which must therefore have a height of its own.
Box hour_cell(const DayEnv& env, unsigned h) {
  // Each cell has its own flag, read only inside the Reactive below: dragging over a cell builds
  // its line again and not the chart.
  const OpenFlag hover(false);
  auto line = Reactive::of([hover, h] {
    std::string classes = h % 6 == 0 ? "gantt-grid-line-major" : "gantt-grid-line";
    if (hover.get()) classes += " gantt-drop-highlight";
    // The area takes its child's size: the line fills the cell.
    return fixed_height(w::containers::DecoratedBox(), ROW_HEIGHT)
        .style("width", qelt2::zss::StyleValue::Length{100, qelt2::zss::LengthUnit::Percent})
        .class_(classes);
  });
  auto area = w::scroll::DropArea(std::move(line))
                  .with_accepted_types({std::string(DRAG_TYPE)})
                  .with_hint("Drop here")
                  .with_on_drag_enter(w::Callback<>(components::callbacks::set_flag_true(hover)))
                  .with_on_drag_leave(w::Callback<>(components::callbacks::set_flag_false(hover)))
                  .with_on_drop(w::Callback<const w::scroll::DropEvent&>([env, hover, h](const w::scroll::DropEvent& drop) {
                    // The drop clears the highlight itself and does not rely on a leave event to
                    // follow.
                    hover.set_anywhere(false);
                    move_rule_to_hour(env.app, env.api, drop.payload, h);
                  }));
  return boxed(std::move(area), "grow");
}

Row hour_grid(const DayEnv& env) {
  Row grid = Row().with_cross_align(CrossAlign::Center);
  for (unsigned h = 0; h < HOURS; ++h) grid.child(hour_cell(env, h));
  return grid;
}

std::string bar_classes(const DayRow& row, bool continuous) {
  std::string classes(row.bar_class);
  if (row.disabled) classes += " gantt-bar-disabled";
  if (continuous) classes += " gantt-bar-continuous";
  return classes;
}

// A label the bar is too short for is left out whole; the bar's tooltip still has it.
Padding bar_label(const std::string& label, float side, float vertical) {
  auto shown = w::styled(w::basic::WholeText(label)).class_("gantt-bar-text");
  return Padding(0, std::move(shown)).with_left(side).with_right(side).with_top(vertical).with_bottom(vertical);
}

// A template because the bar comes either as a plain box or wrapped in a tooltip. The payload is
// the rule's id as text, the form in which a cell's drop handler passes it on.
template <class Bar>
w::scroll::Draggable bar_drag(const DayEnv& env, const DayRow& row, Bar bar) {
  return w::scroll::Draggable(std::string(DRAG_TYPE), row.id.to_string(), std::move(bar))
      .with_label(row.name)
      .with_threshold(5)
      .with_on_click(w::Callback<>(open_gantt_rule(env.editing, env.open, row.id)));
}

w::scroll::Draggable bar_handle(const DayEnv& env, const DayRow& row, const std::string& label, bool continuous) {
  auto bar = boxed(continuous ? bar_label(label, 6, 2) : bar_label(label, 10, 4), bar_classes(row, continuous));
  // A bar without a label gets no tooltip, which would be empty.
  if (label.empty()) return bar_drag(env, row, std::move(bar));
  return bar_drag(env, row, w::navigation::Tooltip(label, std::move(bar)));
}

// Every occurrence of the rule on one line, each cut where the next one starts.
Row gantt_bar_row(const DayEnv& env, const DayRow& row) {
  Row line = Row().with_cross_align(CrossAlign::Center);
  // `end` is where the previous bar stopped, as a fraction of the day; the gap before a bar is
  // measured from it. The bars must come in order of `x`, or gaps and widths would turn negative.
  float end = 0;
  for (std::size_t i = 0; i < row.bars.size(); ++i) {
    const DayBar& bar = row.bars[i];
    // The last bar may run to the end of the day, 1.0: one at 0.95 with width 0.1 is cut to 0.05.
    const float next = i + 1 < row.bars.size() ? row.bars[i + 1].x : 1.0f;
    const float width = std::min(bar.w, next - bar.x);
    // Bars at 0.25 and 0.3, each 0.1 wide, give a gap of 0.25, a first bar cut to 0.05, no gap,
    // the second bar at 0.1 and a rest of 0.6. The missing gap still gets the 0.001 that
    // boxed_share sets as its least.
    line.child(share(bar.x - end)).child(boxed_share(bar_handle(env, row, bar.label, false), width));
    end = bar.x + width;
  }
  return std::move(line).child(share(1 - end));
}

Row continuous_bar(const DayEnv& env, const DayRow& row) {
  // Reads the label without a check, so it may be called only for a row that has one; rule_row
  // sees to that.
  return Row(boxed(bar_handle(env, row, *row.continuous_label, true), "grow"));
}

ClassedRow rule_row(const DayEnv& env, const DayRow& row) {
  // Growing boxes above and below keep the bars in the middle of the row's height.
  Column bars = Column().with_cross_align(CrossAlign::Stretch).child(empty_box("grow"));
  if (row.continuous_label) {
    bars.child(continuous_bar(env, row));
  } else {
    bars.child(gantt_bar_row(env, row));
  }
  bars.child(empty_box("grow"));
  // Bars too narrow for their label or padding never spill out of the chart.
  auto chart = Stack(fixed_height(hour_grid(env), ROW_HEIGHT), gantt_now_marker_row(env.now_fraction, ROW_HEIGHT), fixed_height(std::move(bars), ROW_HEIGHT))
                   .with_clip(true);
  return w::styled(Row(rule_label(DAY_LABEL, row.dot_class, row.name, row.summary), plot_area(std::move(chart)))
                       .with_cross_align(CrossAlign::Center))
      .class_("gantt-row");
}

Column gantt_day_view(const DayEnv& env, i18n::Language lang, const std::vector<models::PollSchedule>& rules,
                      const std::vector<models::Device>& devices) {
  // No rules at all gives the empty chart without a header; rules of which none runs today keep
  // the header and get a line of text further down.
  if (rules.empty()) return empty_chart(lang);
  const DayHeader today = day_header(qelt2::async_runtime::wall_clock().now(), qelt2::async_runtime::time_zone(), lang);
  Column view = Column().with_cross_align(CrossAlign::Stretch).child(header(today)).child(empty_box("gantt-header-divider"));
  // The caller's `env` is const and carries no time yet, so the rows get a copy with this build's
  // fraction.
  DayEnv shown = env;
  shown.now_fraction = today.now_fraction;
  const std::vector<DayRow> rows = day_rows(rules, devices, today.weekday_index, lang);
  for (const DayRow& row : rows) view.child(rule_row(shown, row));
  if (rows.empty()) view.child(text(i18n::translated("schedules.none_today", lang), "scheduler-empty"));
  view.child(empty_box("grow"));
  return view;
}

}  // namespace

Row gantt_now_marker_row(float fraction, float height) {
  // The marker has no share of its own and sits between two that divide the free width: 0.25 puts
  // it a quarter of the way along, where the box of hour 6 begins.
  return Row(share(fraction), fixed_height(w::containers::DecoratedBox(), height).class_("gantt-now-marker"), share(1 - fraction));
}

Box gantt_day_pane(EditedRule editing_rule_id, OpenFlag rule_dialog_open) {
  // The contexts are looked up once while the pane is made; the builds inside the Reactive use the
  // copies kept in `env`.
  const auto app = qelt2::use_context<context::AppCtx>();
  const DayEnv env{app, qelt2::use_context<api::AuthCtx>().api, editing_rule_id, rule_dialog_open, 0};
  return boxed(Reactive::of([env] {
                 const i18n::Language lang = env.app.language.get();
                 // Reading these three signals with tracking is what builds the chart again. The
                 // time is not among them, so the marker moves only when one of them changes.
                 const auto rules = env.app.schedules.get();
                 const context::DeviceList devices = env.app.devices.get();
                 // An empty list for as long as no devices are there, so that the rules can be
                 // drawn without them.
                 static const std::vector<models::Device> none;
                 return gantt_day_view(env, lang, rules, devices ? *devices : none);
               }),
               "grow");
}

}  // namespace orvel_nuv::pages::schedules
