#pragma once

// The journal section's body: the entries, oldest at the top, loading older pages when the
// user scrolls near the top; a row's "Лог" button opens the device's protocol log.

#include <vector>

#include "orvel_nuv/models/scheduler_log_entry.h"
#include "orvel_nuv/pages/scheduler_window/panel_state.h"
#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::pages::scheduler_window {

qelt2::widgets::WidgetPtr journal_body(const PanelEnv& env, const models::SchedulerJournal& journal);
qelt2::widgets::WidgetPtr scheduler_journal_row(const models::SchedulerLogEntry& entry, const PanelEnv& env);

// Replaces the journal by the newest page.
void load_journal(const PanelEnv& env);
// Asks for the page older than the journal's oldest entry, unless a request is under way, the
// server had none left or the journal is empty.
void scheduler_journal_load_more(const PanelEnv& env);

}  // namespace orvel_nuv::pages::scheduler_window
