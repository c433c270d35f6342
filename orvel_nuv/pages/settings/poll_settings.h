#pragma once

// The polling settings card and the archive-status rebuild card of the server in use.

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/settings/servers_tab_state.h"
#include "orvel_nuv/pages/settings/view_parts.h"

namespace orvel_nuv::pages::settings {

// Edits stay here until Save, which the server's own configuration must have arrived for.
Card poll_settings_card(const api::ApiClient& api, const ServersTab& tab, i18n::Language lang);
Card rebuild_card(const api::ApiClient& api, i18n::Language lang);

}  // namespace orvel_nuv::pages::settings
