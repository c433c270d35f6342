#pragma once

// What the archive calendar of one device shows and edits. The opener holds it, so the shown
// period, the legend and the loaded statuses outlive rebuilds of the view and a closed window.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "orvel_nuv/components/load_failure/load_state.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/archive_status.h"
#include "orvel_nuv/pages/archive_calendar/archive_deletion.h"
#include "orvel_nuv/pages/archive_calendar/archive_kinds.h"
#include "orvel_nuv/pages/archive_calendar/kind_color.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::archive_calendar {

inline constexpr std::size_t MONTH_VIEW = 0;
inline constexpr std::size_t YEAR_VIEW = 1;

struct ArchiveCalendarState {
  std::string device_name;
  json::Uuid device_id;
  api::ApiClient api;
  qelt2::signal::Signal<i18n::Language> language;
  context::NoticeSignal notice;
  qelt2::signal::Signal<std::size_t> view_mode;
  qelt2::signal::Signal<std::int32_t> year;
  qelt2::signal::Signal<std::uint32_t> month;
  qelt2::signal::Signal<std::vector<models::ArchiveStatus>> statuses;
  // The newest load of the shown period.
  qelt2::signal::Signal<components::load_failure::LoadState> load;
  // Records a complete day holds of the hourly kind.
  qelt2::signal::Signal<std::uint32_t> expected_per_day;
  // The legend's boxes, one per row of ARCHIVE_KINDS.
  std::array<qelt2::signal::Signal<bool>, ARCHIVE_KINDS.size()> shown;
  // The deletion awaiting confirmation, and what its dialog says of it.
  SharedDeleteArchive deletion;
  qelt2::signal::Signal<std::string> delete_message;
  qelt2::signal::Signal<bool> delete_dialog_open;
  // Bumped after a deletion (and by whoever else wants a reload): the loader reads it.
  qelt2::signal::Signal<std::uint32_t> reload_counter;
};

struct CalendarOpening {
  std::string device_name;
  json::Uuid device_id;
  api::ApiClient api;
  qelt2::signal::Signal<i18n::Language> language;
  context::NoticeSignal notice;
  qelt2::signal::Signal<std::uint32_t> reload_counter;
  // The month shown first.
  std::int32_t year = 2026;
  std::uint32_t month = 1;
};

// The month view of the opening's month, hourly, daily and monthly ticked.
ArchiveCalendarState make_archive_calendar_state(CalendarOpening opening);

// The ticked rows of the legend, in its order. Reads the boxes, so a tick rebuilds the reader.
std::vector<KindColor> enabled_kinds(const ArchiveCalendarState& state);

// A year back or on in the year view, a month in the month view (across the year's end).
void archive_period_prev(const ArchiveCalendarState& state);
void archive_period_next(const ArchiveCalendarState& state);

// "Апрель 2026" in the month view, "2026" in the year view.
std::string archive_period_label(const ArchiveCalendarState& state);

}  // namespace orvel_nuv::pages::archive_calendar
