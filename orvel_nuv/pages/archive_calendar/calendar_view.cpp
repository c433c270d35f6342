/*
 * Composes the calendar column from a header, a legend, the grid or heat map area and the
 * confirmation dialog, all working on the signals of one shared state. Controls write a signal and
 * draw nothing themselves; the parts that read it are wrapped in Reactive and are rebuilt from its
 * new value. Delete buttons and grid clicks only call the ask functions, which fill in the dialog;
 * its two buttons then confirm or cancel the pending deletion. Callbacks capture by value, because
 * they run after the building function has returned.
 */
#include "orvel_nuv/pages/archive_calendar/calendar_view.h"

#include <string>
#include <utility>

#include "orvel_nuv/components/load_failure/load_failure.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/archive_calendar/archive_deletion.h"
#include "orvel_nuv/pages/archive_calendar/deletion_requests.h"
#include "orvel_nuv/pages/archive_calendar/month_grid.h"
#include "orvel_nuv/pages/archive_calendar/year_heatmap.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/checkbox.h"
#include "qelt2/widgets/input/segmented_button.h"
#include "qelt2/widgets/input/tool_button.h"
#include "qelt2/widgets/overlay/dialog.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::archive_calendar {

using qelt2::signal::Signal;
namespace {

namespace w = qelt2::widgets;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Reactive;
using w::containers::Row;

using i18n::translated;

// The index of the chosen segment is stored as the view mode itself, and archive_calendar_area
// compares that number with MONTH_VIEW. The order of the two segments must therefore agree with
// the mode constants.
w::input::SegmentedButton view_mode_toggle(const ArchiveCalendarState& state, i18n::Language lang) {
  return w::input::SegmentedButton(
             {{translated("archive.month_view", lang), "\uE8DF"}, {translated("archive.year_view", lang), "\uE916"}},
             state.view_mode.get())
      .with_on_change(w::Callback<std::size_t>([mode = state.view_mode](std::size_t index) { mode.set(index); }));
}

Row period_arrows(const ArchiveCalendarState& state) {
  // The helper may hold the state by reference because it is called only within this function; the
  // click callback inside it takes a copy, since it outlives the call.
  auto arrow = [&state](const char* glyph, void (*step)(const ArchiveCalendarState&)) {
    return w::input::ToolButton(glyph, 32).with_on_click(w::Callback<>([state, step] { step(state); }));
  };
  // Only the label depends on the shown period, so it alone is reactive and the arrows stay as
  // built.
  auto label = Reactive::of([state] {
    return w::styled(w::basic::Text(archive_period_label(state)))
        .class_("t-secondary")
        .style("font-size", StyleValue::Length{16})
        .style("font-weight", StyleValue::Number{600});
  });
  return Row(arrow("\uE5CB", archive_period_prev), std::move(label), arrow("\uE5CC", archive_period_next))
      .with_gap(8)
      .with_cross_align(CrossAlign::Center);
}

Row header(const ArchiveCalendarState& state, i18n::Language lang) {
  auto delete_month = w::input::Button("Удалить за месяц")
                          .with_icon("\uE872")
                          .class_("text")
                          .with_on_click(w::Callback<>([state] { ask_archive_delete_month(state); }));
  auto delete_all = w::input::Button("Удалить все архивы")
                        .with_icon("\uE872")
                        .class_("danger")
                        .with_on_click(w::Callback<>([state] { ask_archive_delete_all(state); }));
  // The toggle reads view_mode while it is built, so it gets a Reactive of its own; the rest of
  // the header need not be rebuilt when the mode changes.
  return Row()
      .child(Reactive::of([state, lang] { return view_mode_toggle(state, lang); }))
      .child(period_arrows(state))
      .child(w::styled(w::containers::DecoratedBox()).class_("grow"))
      .child(std::move(delete_month))
      .child(std::move(delete_all))
      .with_gap(16)
      .with_cross_align(CrossAlign::Center);
}

// Entry i of state.shown belongs to entry i of ARCHIVE_KINDS, so the two must keep the same order
// and length. Each checkbox sits in its own Reactive and captures just its own signal, so ticking
// one kind leaves the other boxes alone.
Row legend(const ArchiveCalendarState& state, i18n::Language lang) {
  Row row = Row().with_gap(20);
  for (std::size_t i = 0; i < ARCHIVE_KINDS.size(); ++i) {
    row.child(Reactive::of([shown = state.shown[i], label = translated(ARCHIVE_KINDS[i].text_key, lang)] {
      return Row(w::input::Checkbox(shown.get())
                     .with_label(label)
                     .with_on_change(w::Callback<bool>([shown](bool on) { shown.set(on); })))
          .with_gap(8);
    }));
  }
  return row;
}

Row load_failure(const ArchiveCalendarState& state, std::string_view text_key, i18n::Language lang) {
  return components::load_failure::load_failure(translated(text_key, lang), lang,
                                                w::Callback<>([reload = state.reload_counter] {
                                                  // Retrying means changing the counter; its value
                                                  // carries no meaning, so wrapping round to zero
                                                  // still counts as a change.
                                                  reload.update([](std::uint32_t& n) { ++n; });
                                                }));
}

// Reads the message as a tracked value, so a new question rebuilds the dialog. Both callbacks
// receive the open flag and the deletion cell, the same two that the ask functions fill.
w::overlay::Dialog delete_dialog(const ArchiveCalendarState& state) {
  const Signal<bool> open = state.delete_dialog_open;
  return w::overlay::confirm_dialog(
      "Удаление архивов", state.delete_message.get(), open,
      w::Callback<>([open, cell = state.deletion] { confirm_delete_archive(open, cell); }),
      w::Callback<>([open, cell = state.deletion] { cancel_delete_archive(open, cell); }));
}

}  // namespace

Column archive_calendar_area(const ArchiveCalendarState& state) {
  const std::size_t mode = state.view_mode.get();
  const std::int32_t year = state.year.get();
  const std::uint32_t month = state.month.get();
  // Mode, year and month are read before this early return, so the failed view also follows them.
  // The language is read untracked because archive_calendar_view already reads it tracked and
  // builds this area anew.
  if (const auto load = state.load.get(); load.is_failed())
    return Column(load_failure(state, load.failure_key, state.language.get_untracked()));
  std::vector<models::ArchiveStatus> statuses = state.statuses.get();
  std::vector<KindColor> kinds = enabled_kinds(state);
  if (mode != MONTH_VIEW)
    return Column(YearHeatmap(std::move(statuses), std::move(kinds), year, state.expected_per_day.get())).with_gap(0);
  // Year and month are captured as the values this grid was built with, not read again at the
  // click, so the day clicked is always paired with the month it was drawn in.
  auto on_click = CellClick([state, year, month](std::uint32_t day, bool has_hour, std::uint32_t hour,
                                                 models::DataKind kind) {
    ask_archive_delete(state, year, month, day, has_hour, hour, kind);
  });
  return Column(MonthGrid(std::move(statuses), std::move(kinds), year, month).with_on_click(std::move(on_click))).with_gap(0);
}

Column archive_calendar_view(const ArchiveCalendarState& state) {
  const i18n::Language lang = state.language.get();
  // The area and the dialog have separate Reactives, so opening the dialog or changing its message
  // does not rebuild the grid underneath.
  return Column(header(state, lang), legend(state, lang), Reactive::of([state] { return archive_calendar_area(state); }),
                Reactive::of([state] { return delete_dialog(state); }))
      .with_gap(16);
}

}  // namespace orvel_nuv::pages::archive_calendar
