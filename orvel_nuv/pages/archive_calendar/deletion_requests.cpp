/*
 * Builds the deletion request and its question for an hour, a day, a month or the whole device.
 * All paths end in one helper that stores the request and opens the dialog, so a later request
 * replaces one still pending.
 */
#include "orvel_nuv/pages/archive_calendar/deletion_requests.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace orvel_nuv::pages::archive_calendar {
namespace {

// The request is stored before the dialog opens, so a confirmation finds it in place. The lock
// lasts for the first statement only and is released before the signals are set.
void ask(const ArchiveCalendarState& state, api::ArchiveDeletion deletion, std::string message) {
  state.deletion->lock()->pending = std::move(deletion);
  state.delete_message.set(std::move(message));
  state.delete_dialog_open.set(true);
}

}  // namespace

void ask_archive_delete(const ArchiveCalendarState& state, std::int32_t year, std::uint32_t month, std::uint32_t day,
                        bool has_hour, std::uint32_t hour, models::DataKind kind) {
  api::ArchiveDeletion deletion{.device_id = state.device_id,
                                .scope = has_hour ? "hour" : "day",
                                .data_type = kind,
                                .year = year,
                                .month = month,
                                .day = day};
  std::string message;
  // The hour is filled in only for the hour scope. The text pads day, month and hour to two
  // digits, as in 08.04.2026 07:00.
  if (has_hour) {
    deletion.hour = hour;
    message = fmt::format("Удалить показания «{}» прибора «{}» за {:02}.{:02}.{} {:02}:00?", archive_kind_name(kind),
                          state.device_name, day, month, year, hour);
  } else {
    message = fmt::format("Удалить все показания «{}» прибора «{}» за {:02}.{:02}.{}?", archive_kind_name(kind),
                          state.device_name, day, month, year);
  }
  ask(state, std::move(deletion), std::move(message));
}

void ask_archive_delete_month(const ArchiveCalendarState& state) {
  // Read untracked, as this needs the current values once and not a subscription.
  const std::int32_t year = state.year.get_untracked();
  const std::uint32_t month = state.month.get_untracked();
  ask(state, {.device_id = state.device_id, .scope = "month", .year = year, .month = month},
      fmt::format("Удалить ВСЕ архивы прибора «{}» за {} {}?\nЭто действие необратимо.", state.device_name,
                  month_name(month), year));
}

void ask_archive_delete_all(const ArchiveCalendarState& state) {
  // No kind or date is set here; the scope alone tells what is meant.
  ask(state, {.device_id = state.device_id, .scope = "all"},
      fmt::format("Удалить ВСЕ архивы прибора «{}» за всё время?\nЭто действие необратимо.", state.device_name));
}

}  // namespace orvel_nuv::pages::archive_calendar
