#pragma once

#include <optional>
#include <string>

#include "orvel_nuv/models/server_config.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::settings {

// The editor of the server's automatic driver; the tab holds one, mounted outside its
// scrolling pane, and the driver's card fills it each time it is built.
struct DriverEditor {
  qelt2::signal::Signal<bool> editor_open{false};
  qelt2::signal::Signal<std::string> connection_url{models::default_driver_connection()};
  qelt2::signal::Signal<double> reconnect_interval{10.0};
  qelt2::signal::Signal<bool> time_correction{false};
  qelt2::signal::Signal<double> time_threshold{300.0};
  // "", "saved" or the error text of the last save.
  qelt2::signal::Signal<std::string> save_status{std::string()};
  // The server's configuration once loaded: a save keeps what the editor does not show.
  qelt2::signal::Signal<std::optional<models::OrvelDriverConfig>> loaded{std::nullopt};
  // The driver's switch on its card.
  qelt2::signal::Signal<bool> driver_enabled{false};
};

}  // namespace orvel_nuv::pages::settings
