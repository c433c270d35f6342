#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "orvel_nuv/models/driver_info.h"
#include "orvel_nuv/models/server_config.h"
#include "orvel_nuv/pages/settings/driver_editor_state.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::settings {

// What the servers tab shows and edits; made afresh each time the tab is built.
struct ServersTab {
  // An index into the saved servers; past the end shows the add-server hint.
  qelt2::signal::Signal<std::size_t> selected_server{0};
  qelt2::signal::Signal<bool> add_server_form_open{false};
  qelt2::signal::Signal<std::string> new_server_name{std::string()};
  qelt2::signal::Signal<std::string> new_server_url{std::string()};
  // Empty until the connected server answered.
  qelt2::signal::Signal<std::string> server_version{std::string()};
  qelt2::signal::Signal<models::PollConfig> poll_config{models::PollConfig{}};
  // The server's configuration arrived: only then may it be saved over.
  qelt2::signal::Signal<bool> poll_loaded{false};
  qelt2::signal::Signal<std::vector<models::DriverInfo>> server_drivers{std::vector<models::DriverInfo>{}};
  qelt2::signal::Signal<bool> drivers_loading{true};
  // "", "saved" or the error text of the last save.
  qelt2::signal::Signal<std::string> poll_save_status{std::string()};
  // The server whose delete button was pressed, and whether the question about it is open.
  qelt2::signal::Signal<std::string> server_to_delete{std::string()};
  qelt2::signal::Signal<bool> delete_server_open{false};
  DriverEditor driver_editor;
};

}  // namespace orvel_nuv::pages::settings
