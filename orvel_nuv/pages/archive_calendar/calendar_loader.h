#pragma once

#include "orvel_nuv/pages/archive_calendar/calendar_state.h"
#include "qelt2/signal/effect.h"

namespace orvel_nuv::pages::archive_calendar {

// Loads the shown month (the whole year in the year view) at once and whenever the view, the
// period or the reload counter changes. Only the newest load's answer is applied; a failure
// keeps the statuses shown and marks the load failed.
qelt2::signal::EffectId archive_calendar_load_effect(const ArchiveCalendarState& state);

// Reads once how many records a complete day holds; a failure leaves the default.
void load_expected_per_day(const ArchiveCalendarState& state);

}  // namespace orvel_nuv::pages::archive_calendar
