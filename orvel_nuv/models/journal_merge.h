#pragma once

#include <cstddef>
#include <vector>

#include "orvel_nuv/models/scheduler_log_entry.h"

namespace orvel_nuv::models {

inline constexpr std::size_t JOURNAL_LINES_KEPT = 500;

// Merges a pushed line into the journal, newest first: a line of a task already listed replaces
// that task's line in place, a repeat of the newest line is dropped, any other line goes to the
// front and the oldest beyond the limit fall off. False when the journal stays as it was.
bool merge_journal_line(SchedulerJournal& journal, SchedulerLogEntry line);

}  // namespace orvel_nuv::models
