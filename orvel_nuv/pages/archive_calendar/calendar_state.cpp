/*
 * Builds the state of one device's calendar and moves its shown period. The signals are shared
 * handles: writing the period here is what makes the load effect and the label follow. The
 * deletion cell and the state hold the same reload counter, which is how a finished deletion leads
 * to a new load.
 */
#include "orvel_nuv/pages/archive_calendar/calendar_state.h"

#include <fmt/format.h>

#include <limits>
#include <memory>
#include <utility>

namespace orvel_nuv::pages::archive_calendar {

using qelt2::signal::Signal;
namespace {

// A year stops at the ends of its range instead of wrapping round.
void step_year(const Signal<std::int32_t>& year, std::int32_t by) {
  year.update([by](std::int32_t& y) {
    if (by > 0 && y < std::numeric_limits<std::int32_t>::max()) ++y;
    if (by < 0 && y > std::numeric_limits<std::int32_t>::min()) --y;
  });
}

// The reads are untracked, since this answers a click and must not subscribe anyone. Only the sign
// of the step counts. From December 2026 forward the edge is 12, so the year becomes 2027 and the
// month 1; from April back the edge is 1, so the month just becomes 3.
void step_period(const ArchiveCalendarState& state, std::int32_t by) {
  if (state.view_mode.get_untracked() != MONTH_VIEW) return step_year(state.year, by);
  const std::uint32_t month = state.month.get_untracked();
  const std::uint32_t edge = by > 0 ? 12 : 1;
  if (month == edge) {
    step_year(state.year, by);
    state.month.set(by > 0 ? 1 : 12);
    return;
  }
  state.month.set(by > 0 ? month + 1 : month - 1);
}

}  // namespace

ArchiveCalendarState make_archive_calendar_state(CalendarOpening opening) {
  const Signal<std::uint32_t> reload = opening.reload_counter;
  return ArchiveCalendarState{
      .device_name = std::move(opening.device_name),
      .device_id = opening.device_id,
      .api = opening.api,
      .language = opening.language,
      .notice = opening.notice,
      .view_mode = Signal<std::size_t>(MONTH_VIEW),
      .year = Signal<std::int32_t>(opening.year),
      .month = Signal<std::uint32_t>(opening.month),
      .statuses = Signal<std::vector<models::ArchiveStatus>>({}),
      .load = Signal<components::load_failure::LoadState>(components::load_failure::LoadState::loading()),
      .expected_per_day = Signal<std::uint32_t>(24),
      .shown = {Signal<bool>(true), Signal<bool>(true), Signal<bool>(true), Signal<bool>(false), Signal<bool>(false)},
      .deletion = std::make_shared<qelt2::Guarded<DeleteArchiveCell>>(
          DeleteArchiveCell{opening.api, std::nullopt, reload, opening.notice}),
      .delete_message = Signal<std::string>(""),
      .delete_dialog_open = Signal<bool>(false),
      .reload_counter = reload,
  };
}

// Each box is read even when it is off, so ticking it later also rebuilds the reader.
std::vector<KindColor> enabled_kinds(const ArchiveCalendarState& state) {
  std::vector<KindColor> kinds;
  for (std::size_t i = 0; i < ARCHIVE_KINDS.size(); ++i)
    if (state.shown[i].get()) kinds.push_back({ARCHIVE_KINDS[i].kind, qelt2::Color::from_hex(ARCHIVE_KINDS[i].color)});
  return kinds;
}

void archive_period_prev(const ArchiveCalendarState& state) { step_period(state, -1); }
void archive_period_next(const ArchiveCalendarState& state) { step_period(state, 1); }

// The month is read only in the month view, so the year's label does not depend on it.
std::string archive_period_label(const ArchiveCalendarState& state) {
  const std::int32_t year = state.year.get();
  if (state.view_mode.get() != MONTH_VIEW) return fmt::format("{}", year);
  return fmt::format("{} {}", month_name(state.month.get()), year);
}

}  // namespace orvel_nuv::pages::archive_calendar
