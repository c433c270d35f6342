/*
 * Fetches the calendar's statuses and its expected record count and writes them into the state's
 * signals. The load effect repeats its request when a signal it read changes, and numbers each run
 * so that late answers can be told apart.
 */
#include "orvel_nuv/pages/archive_calendar/calendar_loader.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "orvel_nuv/api/reading_calls.h"
#include "orvel_nuv/api/server_config_calls.h"

namespace orvel_nuv::pages::archive_calendar {
using components::load_failure::LoadState;

qelt2::signal::EffectId archive_calendar_load_effect(const ArchiveCalendarState& state) {
  // The number of the newest load; read and written on the UI thread only.
  auto generation = std::make_shared<std::uint64_t>(0);
  return qelt2::signal::create_effect([state, generation] {
    const std::int32_t year = state.year.get();
    const std::uint32_t month = state.month.get();
    const bool month_view = state.view_mode.get() == MONTH_VIEW;
    // The value is not needed; reading it makes a bump run the effect again.
    state.reload_counter.get();
    const std::uint64_t number = ++*generation;
    state.load.set(LoadState::loading());
    api::archive_status_task(state.api, state.device_id, year, month_view ? std::optional(month) : std::nullopt,
                             [state, generation, number](std::optional<std::vector<models::ArchiveStatus>> statuses) {
                               // If November's load is number 1 and December's number 2,
                               // November's late answer finds 2 here and is dropped, be it data or
                               // a failure.
                               if (*generation != number) return;
                               if (!statuses) return state.load.set(LoadState::failed("archive.load_failed"));
                               // Statuses go in before the load is marked loaded, so whoever sees
                               // it loaded finds the new ones.
                               state.statuses.set_anywhere(std::move(*statuses));
                               state.load.set(LoadState::loaded());
                             });
  });
}

void load_expected_per_day(const ArchiveCalendarState& state) {
  api::calendar_config_task(state.api, [expected = state.expected_per_day](std::uint32_t count) { expected.set(count); });
}

}  // namespace orvel_nuv::pages::archive_calendar
