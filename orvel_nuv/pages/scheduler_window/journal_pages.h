#pragma once

#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/models/scheduler_log_entry.h"

namespace orvel_nuv::pages::scheduler_window {

// Appends a page of older entries, asked for with `before`, to the journal (newest first).
// Entries the journal already holds are left out. A page whose request no longer matches the
// journal (its oldest entry is not at `before` any more: the list was replaced or cleared
// meanwhile) is dropped. False when the journal stays as it was.
bool append_older_page(models::SchedulerJournal& journal, const json::DateTime& before,
                       std::vector<models::SchedulerLogEntry> page);

}  // namespace orvel_nuv::pages::scheduler_window
