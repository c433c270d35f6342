#pragma once

// The two reactive layers of the login screen: the card (logo, titles, the box) and the form
// inside it.

#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/pages/login/login_state.h"
#include "qelt2/widgets/containers/center.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::login {

// What the card read when it was built; the form keeps it until the card rebuilds.
struct CardSnapshot {
  std::vector<config::SavedServer> servers;
  std::string server_url;
  std::optional<std::string> error;
  std::optional<api::ApiError> session_check_failure;
  bool new_server_mode = false;
  bool register_mode = false;
  bool busy = false;
};

// Rebuilt on a change of the language, the modes, the request state, the errors or the logo.
qelt2::widgets::containers::Center login_card(const LoginLayer& layer);
// Rebuilt on a change of the language or the registration mode.
qelt2::widgets::containers::Column login_form(const LoginLayer& layer, const CardSnapshot& card);

}  // namespace orvel_nuv::pages::login
