#pragma once

// Deleting a saved server takes its accounts and their sign-ins with it, so the user is asked
// first, with the server named.

#include <string>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/settings/servers_tab_state.h"
#include "qelt2/widgets/containers/reactive.h"

namespace orvel_nuv::pages::settings {

// Opens the question for the server; nothing is deleted yet.
void ask_delete_server(const ServersTab& tab, const std::string& server_id);

// The question while it is open: "OK" deletes the server, "Cancel" keeps it.
qelt2::widgets::containers::Reactive server_delete_confirmation(const api::AuthCtx& auth, const context::AppCtx& app,
                                                                const ServersTab& tab, i18n::Language lang);

}  // namespace orvel_nuv::pages::settings
