#pragma once

// The editor of the server's automatic driver configuration, a modal over the page.

#include <optional>
#include <string>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/server_config.h"
#include "orvel_nuv/pages/settings/servers_tab_state.h"
#include "qelt2/widgets/overlay/portal.h"

namespace orvel_nuv::pages::settings {

struct DriverEditor {
  Signal<bool> editor_open{false};
  Signal<std::string> connection_url{models::default_driver_connection()};
  Signal<double> reconnect_interval{10.0};
  Signal<bool> time_correction{false};
  Signal<double> time_threshold{300.0};
  // "", "saved" or the error text of the last save.
  Signal<std::string> save_status{std::string()};
  // The server's configuration once loaded: a save keeps what the editor does not show.
  Signal<std::optional<models::OrvelDriverConfig>> loaded{std::nullopt};
};

// Starts loading the server's configuration into the editor.
void load_driver_editor(const api::ApiClient& api, const DriverEditor& editor);

// What Save sends: the fields over the loaded configuration, or over one with the driver's
// switch as its `enabled` while none has arrived.
models::OrvelDriverConfig editor_config(const DriverEditor& editor, bool driver_enabled);

qelt2::widgets::overlay::Portal driver_editor(const api::ApiClient& api, const DriverEditor& editor,
                                              const Signal<bool>& driver_enabled, i18n::Language lang);

}  // namespace orvel_nuv::pages::settings
