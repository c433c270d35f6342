#pragma once

#include <string_view>
#include <vector>

#include "orvel_nuv/models/codes.h"
#include "orvel_nuv/models/scheduler_status.h"
#include "orvel_nuv/models/shared_line.h"

namespace orvel_nuv::models {

// One line of the scheduler panel's journal: a journal entry with its level read as a code.
using SchedulerLogEntry = JournalEntry<NotificationLevel>;

// The journal, newest first; a new line copies none of the others.
using SchedulerJournal = std::vector<SharedLine<SchedulerLogEntry>>;

// Exactly "error" and "warning" keep their level; any other text is info.
NotificationLevel journal_level(std::string_view text);

SchedulerLogEntry to_log_entry(SchedulerJournalDto dto);

}  // namespace orvel_nuv::models
