#pragma once

// The scheduler window's content: the state, the start, pause and stop buttons, the journal and
// the enabled rules with their switches and run-now buttons; or the protocol log view.

#include "orvel_nuv/pages/scheduler_window/panel_state.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::scheduler_window {

// Reads with tracking what it shows; asks for the status once per build while the window is open.
qelt2::widgets::containers::Column scheduler_panel(const PanelEnv& env);

// Stores the rule switched, asks the server to store it and, when the server refuses, switches
// it back and tells the user.
void switch_rule(const PanelEnv& env, const models::PollSchedule& built, bool enabled);

}  // namespace orvel_nuv::pages::scheduler_window
