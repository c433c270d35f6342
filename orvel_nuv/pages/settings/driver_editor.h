#pragma once

// The editor of the server's automatic driver configuration, a modal over the page.

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/server_config.h"
#include "orvel_nuv/pages/settings/driver_editor_state.h"
#include "qelt2/widgets/overlay/portal.h"

namespace orvel_nuv::pages::settings {

// Empties the editor for a newly built card of the driver and loads the server's configuration.
void load_driver_editor(const api::ApiClient& api, const DriverEditor& editor, bool driver_enabled);

// What Save sends: the fields over the loaded configuration, or over one with the driver's
// switch as its `enabled` while none has arrived.
models::OrvelDriverConfig editor_config(const DriverEditor& editor);

qelt2::widgets::overlay::Portal driver_editor(const api::ApiClient& api, const DriverEditor& editor, i18n::Language lang);

}  // namespace orvel_nuv::pages::settings
