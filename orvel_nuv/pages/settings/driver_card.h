#pragma once

// One driver of the server: its switch, what it can read, the devices that use it and, for
// the server's automatic driver, an editor of its configuration.

#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/driver_info.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/pages/settings/driver_editor_state.h"
#include "orvel_nuv/pages/settings/servers_tab_state.h"
#include "orvel_nuv/pages/settings/view_parts.h"

namespace orvel_nuv::pages::settings {

// The driver that has the configuration editor.
inline constexpr std::string_view AUTOMATIC_DRIVER = "orvel_automatic";

// The chip text of a capability.
std::string_view capability_label(models::DataType type);

// Shows the device lists as they are when it is built; the automatic driver's card opens and
// fills the editor.
Card drivers_section(i18n::Language lang, const models::DriverInfo& driver, const api::ApiClient& api,
                     const qelt2::signal::Signal<context::DeviceList>& devices,
                     const qelt2::signal::Signal<std::vector<models::Reading>>& recent_readings,
                     const DriverEditor& editor);

}  // namespace orvel_nuv::pages::settings
