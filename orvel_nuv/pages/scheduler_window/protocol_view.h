#pragma once

// The protocol log of one device, shown in place of the panel's content until the user goes
// back.

#include <string>

#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/protocol_log.h"
#include "orvel_nuv/pages/scheduler_window/panel_state.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::scheduler_window {

// Shows the device's log view and asks for its logs.
void open_protocol_log(const PanelEnv& env, json::Uuid device_id, std::string device_name);
// Asks again for the logs of the device shown; a reply for another device is dropped.
void request_protocol_logs(const PanelEnv& env);

// Reads the device and the logs with tracking.
qelt2::widgets::containers::Column protocol_log_view(const PanelEnv& env);
// One log: its header line, then its exchanges with the lines logged after each.
qelt2::widgets::containers::Column protocol_log_block(const models::ProtocolLog& log);

}  // namespace orvel_nuv::pages::scheduler_window
