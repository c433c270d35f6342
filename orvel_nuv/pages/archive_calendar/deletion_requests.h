#pragma once

// Preparing a deletion: each records what is to be deleted with its message and opens the
// confirmation dialog. Nothing is sent before the user confirms.

#include <cstdint>

#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/pages/archive_calendar/calendar_state.h"

namespace orvel_nuv::pages::archive_calendar {

// One hour (with `has_hour`) or one day of one kind, in the given month.
void ask_archive_delete(const ArchiveCalendarState& state, std::int32_t year, std::uint32_t month, std::uint32_t day,
                        bool has_hour, std::uint32_t hour, models::DataKind kind);
// Every kind of the month last shown, also from the year view.
void ask_archive_delete_month(const ArchiveCalendarState& state);
// Everything the server holds for the device.
void ask_archive_delete_all(const ArchiveCalendarState& state);

}  // namespace orvel_nuv::pages::archive_calendar
