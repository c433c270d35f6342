#pragma once

// The account menu: every saved server with its accounts, account management and log-out;
// choosing an account switches the client to its server without a new log-in.

#include <string_view>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/header/menu_toggle.h"
#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/context/app_ctx.h"
#include "qelt2/widgets/popup/popup_menu.h"

namespace orvel_nuv::components::header {

// A disabled header line per saved server followed by its accounts (the active account of
// the active server marked), then a separator, "manage" and "logout".
std::vector<qelt2::widgets::popup::MenuItem> account_menu_items(const config::Settings& settings, i18n::Language lang);

// Puts the account's stored token and its server's address into the client and checks the
// token again; the login layer shows until the check ends.
void apply_server_session(const api::AuthCtx& auth, const config::SavedServer& server, const config::SavedAccount& account);

// Switches the client to the saved account, records the choice and reloads the data lists.
void switch_to_account(const api::AuthCtx& auth, const context::AppCtx& ctx, const config::SavedServer& server,
                       const config::SavedAccount& account);

// Forgets the token here and in the configuration, ends the live listener and clears the
// account's data; no request.
void logout(const api::AuthCtx& auth, const context::AppCtx& ctx);
// The same without touching the configuration: the login layer shows.
void end_session(const api::AuthCtx& auth, const context::AppCtx& ctx);

// The menu's selection handler. Choosing an account also reloads the data lists from its server.
void on_account_menu(std::string_view id, const qelt2::signal::Signal<bool>& menu_open, const api::AuthCtx& auth,
                     const context::AppCtx& ctx);

// Reads `language` and the open flag with tracking, so the list is read afresh on opening.
qelt2::widgets::popup::PopupMenu account_menu(PopupSignals menu, api::AuthCtx auth, context::AppCtx ctx);

}  // namespace orvel_nuv::components::header
