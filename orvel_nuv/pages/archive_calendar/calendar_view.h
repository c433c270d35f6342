#pragma once

// The archive calendar of one device: the view toggle and period arrows, the delete buttons,
// the legend, the month grid or year heat map, and the deletion's confirmation dialog.

#include "orvel_nuv/pages/archive_calendar/calendar_state.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::archive_calendar {

// Reads the language, so the opener's rebuild on a language change redraws it.
qelt2::widgets::containers::Column archive_calendar_view(const ArchiveCalendarState& state);

// The grid of the shown view; a failed load shows its error and a retry instead.
qelt2::widgets::containers::Column archive_calendar_area(const ArchiveCalendarState& state);

}  // namespace orvel_nuv::pages::archive_calendar
