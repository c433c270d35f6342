#pragma once

// What the servers tab's buttons do to the saved servers and accounts and to the client.

#include <string>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/settings/servers_tab_state.h"

namespace orvel_nuv::pages::settings {

// Saves the form's server (named by its URL when the name is empty) and closes the form; an
// empty URL does nothing.
void add_server(const context::AppCtx& app, const ServersTab& tab);
void cancel_add_server(const ServersTab& tab);

// Deleting the server the client uses moves the client onto the server that becomes active
// (with its saved login), or signs it out.
void delete_server(const api::AuthCtx& auth, const context::AppCtx& app, const ServersTab& tab,
                   const std::string& server_id);
// Deleting the account whose token the client holds signs the client out.
void delete_account(const api::AuthCtx& auth, const context::AppCtx& app, const ServersTab& tab,
                    const std::string& server_id, const std::string& account_id);

// Makes the server active without a token: the login layer asks for the new account.
void add_account(const api::AuthCtx& auth, const context::AppCtx& app, const std::string& server_id);

}  // namespace orvel_nuv::pages::settings
