/*
 * Builds the week chart from the rows that week_rows works out. The pane reads language, rules and
 * devices from the app context inside a reactive closure and hands them to gantt_week_view, which
 * stacks the header over one row per rule. Clicks go through open_gantt_rule with the two dialog
 * handles, passed down unchanged from the pane to the day cells. Nothing about the chart is stored
 * between builds.
 */
#include "orvel_nuv/pages/schedules/gantt_week.h"

#include <string>
#include <utility>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/schedules/chart_parts.h"
#include "orvel_nuv/pages/schedules/gantt_actions.h"
#include "orvel_nuv/pages/schedules/gantt_layout.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/scroll/gesture_detector.h"

namespace orvel_nuv::pages::schedules {

namespace w = qelt2::widgets;

namespace {

// Two label lines fit the 48 px row only inside a 4 px padding.
constexpr LabelCell WEEK_LABEL{.width = 180, .left = 16, .right = 12, .vertical = 4, .gap = 10, .dot_padding = 4,
                               .text_gap = 3};

// The width 180 and the paddings 16 and 12 repeat those of WEEK_LABEL, and the gap of 4 repeats
// the one in rule_row. Change them together, or the day names no longer line up with the cells.
ClassedRow header(i18n::Language lang) {
  auto title = Column(text(i18n::translated("col.rule", lang), "gantt-date-label"))
                   .with_width(w::containers::LengthSpec::px(180))
                   .with_gap(2);
  Row days = Row().with_gap(4);
  for (unsigned d = 0; d < 7; ++d) days.child(boxed(text(std::string(week_day_label(d, lang)), "gantt-week-day-label"), "grow"));
  return w::styled(Row(Padding(0, std::move(title)).with_left(16).with_right(12).with_top(6).with_bottom(6),
                       plot_area(Column(std::move(days)).with_cross_align(CrossAlign::Stretch)))
                       .with_cross_align(CrossAlign::Center))
      .class_("gantt-time-header");
}

// Both kinds of cell have the same outer padding and "grow", so active and idle days take the same
// place in the row. Only an active one gets a click handler; it keeps it even when the rule has no
// start time and the cell's text is empty.
Box day_cell(const WeekRow& row, unsigned day, const EditedRule& editing, const OpenFlag& open) {
  if (!row.active[day]) return boxed(Padding(2, empty_box("gantt-week-cell")), "grow");
  auto cell = Padding(2, boxed(Padding(4, text(row.time, "gantt-week-cell-time")), row.cell_class));
  // The row belongs to a list that is gone once the view is built, so the handler must not hold a
  // reference into it.
  return boxed(
      w::scroll::GestureDetector(std::move(cell)).with_on_click(w::Callback<>(open_gantt_rule(editing, open, row.id))),
      "grow");
}

ClassedRow rule_row(const WeekRow& row, const EditedRule& editing, const OpenFlag& open) {
  Row days = Row().with_gap(4).with_cross_align(CrossAlign::Stretch);
  // Adds a cell for idle days too, which keeps each later day under its own label.
  for (unsigned d = 0; d < 7; ++d) days.child(day_cell(row, d, editing, open));
  return w::styled(Row(rule_label(WEEK_LABEL, row.dot_class, row.name, row.summary), plot_area(std::move(days)))
                       .with_cross_align(CrossAlign::Center))
      .class_("gantt-row");
}

Column gantt_week_view(i18n::Language lang, const std::vector<models::PollSchedule>& rules,
                       const std::vector<models::Device>& devices, const EditedRule& editing, const OpenFlag& open) {
  // Depends on the rules alone: with rules but no devices the chart is still drawn, and a list of
  // only disabled rules gives rows without active days.
  if (rules.empty()) return empty_chart(lang);
  Column view = Column().with_cross_align(CrossAlign::Stretch).child(header(lang)).child(empty_box("gantt-header-divider"));
  for (const WeekRow& row : week_rows(rules, devices, lang)) view.child(rule_row(row, editing, open));
  view.child(empty_box("grow"));
  return view;
}

}  // namespace

// The context is looked up once, while the pane is built; the closure captures it and both handles
// by value because it can run after this function has returned.
Box gantt_week_pane(EditedRule editing_rule_id, OpenFlag rule_dialog_open) {
  const auto app = qelt2::use_context<context::AppCtx>();
  return boxed(w::containers::Reactive::of([app, editing_rule_id, rule_dialog_open] {
                 // Read inside the closure, not before it, so that each run uses the current
                 // language, rules and devices.
                 const i18n::Language lang = app.language.get();
                 const auto rules = app.schedules.get();
                 const context::DeviceList devices = app.devices.get();
                 // Stands in for a null device list, so the rules still show. Being static, it can
                 // be passed by reference without building a vector on each run.
                 static const std::vector<models::Device> none;
                 return gantt_week_view(lang, rules, devices ? *devices : none, editing_rule_id, rule_dialog_open);
               }),
               "grow");
}

}  // namespace orvel_nuv::pages::schedules
