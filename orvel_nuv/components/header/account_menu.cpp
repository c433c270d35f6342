/*
 * Lists the saved accounts as menu items and carries out the chosen one. The item id links the two
 * halves: account_menu_items writes "server:account", "manage" or "logout", and on_account_menu
 * reads these forms back, so both must change together. A switch gives the client its new address
 * and token before the session check and the reload start. Logging out ends the session in memory
 * first and then saves the settings without the token.
 */
#include "orvel_nuv/components/header/account_menu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>


#include "orvel_nuv/api/auth_tasks.h"
#include "orvel_nuv/api/data_loads.h"
#include "orvel_nuv/api/live_events.h"
#include "orvel_nuv/components/header/account_data.h"
#include "orvel_nuv/components/header/log_target.h"
#include "orvel_nuv/components/sidebar/sidebar.h"
#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/context/data_results.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::components::header {

using qelt2::widgets::popup::MenuItem;

namespace {

constexpr std::string_view ACCOUNT_GLYPH = "\uE7FD";

// Both ids must match, because each server remembers an active account of its own. If server A is
// active with a1 and server B remembers b2, only a1 is marked.
bool is_active_account(const config::Settings& settings, const config::SavedServer& server,
                       const config::SavedAccount& account) {
  return settings.active_server_id == server.id && server.active_account_id == account.id;
}

// Holds copies, so the choice stays valid after the settings lock is released.
struct ChosenAccount {
  config::SavedServer server;
  config::SavedAccount account;
};

// The account is searched only within its own server. Either id may have gone from the settings
// since the menu was built, and then there is no result.
std::optional<ChosenAccount> find_account(const config::Settings& settings, std::string_view server_id,
                                          std::string_view account_id) {
  const auto server = std::ranges::find(settings.servers, server_id, &config::SavedServer::id);
  if (server == settings.servers.end()) return std::nullopt;
  const auto account = std::ranges::find(server->accounts, account_id, &config::SavedAccount::id);
  if (account == server->accounts.end()) return std::nullopt;
  return ChosenAccount{*server, *account};
}

void switch_account(std::string_view id, const api::AuthCtx& auth, const context::AppCtx& ctx) {
  // The id is split at its first colon: "s1:a7" gives server "s1" and account "a7". An account id
  // may therefore contain a colon, but a server id must not. An id without a colon is ignored.
  const std::size_t colon = id.find(':');
  if (colon == std::string_view::npos) return;
  const std::optional<ChosenAccount> chosen = ctx.settings->with_lock(
      [&](const config::Settings& s) { return find_account(s, id.substr(0, colon), id.substr(colon + 1)); });
  // Runs after the lock is released, since the switch updates the same settings itself.
  if (chosen) switch_to_account(auth, ctx, chosen->server, chosen->account);
}

// The file still holds the token: without its key the next start cannot use it. The login
// form, where the user now is, says so.
void logout_not_saved(config::KeyStore* keys, const api::AuthCtx& auth) {
  // Discarding the key makes the token left in the file unusable. The message tells the two
  // outcomes apart: not_saved when the key is gone, not_done when the key remains or there is no
  // key store.
  const auto discarded = keys ? keys->discard() : qelt2::unexpected(std::string("no key store"));
  if (!discarded) qelt2::log::logger(LOG_TARGET).warn("Ключ сохранённых токенов не удалён: {}", discarded.error());
  auth.auth_error.set_anywhere(std::string(discarded ? "auth.logout_not_saved" : "auth.logout_not_done"));
}

}  // namespace

std::vector<MenuItem> account_menu_items(const config::Settings& settings, i18n::Language lang) {
  std::vector<MenuItem> items;
  for (const config::SavedServer& server : settings.servers) {
    // The last two flags are disabled and separator: a server line is shown but cannot be chosen.
    items.push_back({"__srv__" + server.id, "⬡ " + server.name, std::nullopt, std::nullopt, true, false});
    for (const config::SavedAccount& account : server.accounts) {
      std::string label = is_active_account(settings, server, account) ? "● " + account.username : account.username;
      items.push_back({server.id + ":" + account.id, std::move(label), std::string(ACCOUNT_GLYPH), std::nullopt, false, false});
    }
  }
  items.push_back({"", "", std::nullopt, std::nullopt, false, true});
  items.push_back({"manage", std::string(i18n::translate("header.manage_accounts", lang)), "\uE8B8", std::nullopt, false, false});
  items.push_back({"logout", std::string(i18n::translate("auth.logout", lang)), "\uE9BA", std::nullopt, false, false});
  return items;
}

void apply_server_session(const api::AuthCtx& auth, const config::SavedServer& server, const config::SavedAccount& account) {
  // A copy, because the saved account is const and the client takes the token by move. An account
  // without a stored token leaves the client with none.
  std::optional<std::string> token = account.auth_token;
  auth.api.set_base_url(server.url);
  auth.api.set_token(std::move(token));
  // User, busy flag and error are reset before the check starts, so that its result cannot be
  // overwritten by these lines.
  auth.current_user.set_anywhere(std::nullopt);
  auth.busy.set_anywhere(true);
  auth.auth_error.set_anywhere(std::nullopt);
  api::check_session_task(auth);
}

void switch_to_account(const api::AuthCtx& auth, const context::AppCtx& ctx, const config::SavedServer& server,
                       const config::SavedAccount& account) {
  // A notice of the earlier account's work says nothing of this one's.
  context::dismiss_notice(ctx.notice);
  // Comes before the reload at the end, which goes through the same client and must already find
  // the new address and token there.
  apply_server_session(auth, server, account);
  config::update(*ctx.settings, [&](config::Settings& s) { s.select_account(server.id, account.id); });
  // The context keeps the active ids as signals beside the saved settings, so both have to be set
  // on a switch.
  ctx.active_server_id.set_anywhere(server.id);
  ctx.active_account_id.set_anywhere(account.id);
  api::account_switch_reload_task(auth.api, context::data_reloaded(ctx, auth));
}

void logout(const api::AuthCtx& auth, const context::AppCtx& ctx) {
  qelt2::log::logger(LOG_TARGET).info("Выход из системы");
  // The session ends whether or not the save below succeeds; a failed save only adds the message.
  end_session(auth, ctx);
  config::update(*ctx.settings, [](config::Settings& s) { s.forget_active_token(); },
                 [keys = ctx.settings->file().keys, auth](const config::SaveOutcome& saved) {
                   if (!saved) logout_not_saved(keys, auth);
                 });
}

void end_session(const api::AuthCtx& auth, const context::AppCtx& ctx) {
  // The token goes first, so that a request started from here on carries none.
  auth.api.set_token(std::nullopt);
  auth.current_user.set_anywhere(std::nullopt);
  context::dismiss_notice(ctx.notice);
  // Pushed events of the old login would fill the lists again.
  api::live_listener().end();
  clear_account_data(ctx);
}

void on_account_menu(std::string_view id, const qelt2::signal::Signal<bool>& menu_open, const api::AuthCtx& auth,
                     const context::AppCtx& ctx) {
  // Closes the menu for every choice, even for an id that leads nowhere.
  menu_open.set_anywhere(false);
  if (id == "logout") return logout(auth, ctx);
  if (id == "manage") {
    // Untracked, because this runs on a choice and not while a widget is being built.
    const bool admin = sidebar::shows_admin_entry(auth.current_user.get_untracked());
    return context::open_settings(ctx, context::SettingsTab::Servers, admin);
  }
  // Any other id is taken for an account.
  switch_account(id, auth, ctx);
}

qelt2::widgets::popup::PopupMenu account_menu(PopupSignals menu, api::AuthCtx auth, context::AppCtx ctx) {
  const i18n::Language lang = ctx.language.get();
  // The settings sit behind a lock and not in a signal, so this read is what brings a newly saved
  // account into the list.
  menu.open.get();
  std::vector<MenuItem> items = ctx.settings->with_lock([lang](const config::Settings& s) { return account_menu_items(s, lang); });
  qelt2::signal::Signal<bool> open = menu.open;
  // The contexts are moved into the callback here, after the language and the items have been read
  // from ctx.
  return anchored_menu(menu, std::move(items), 220, qelt2::widgets::popup::MenuPlacement::BelowAnchorRight,
                       qelt2::widgets::Callback<std::string>(
                           [open, auth = std::move(auth), ctx = std::move(ctx)](std::string id) { on_account_menu(id, open, auth, ctx); }));
}

}  // namespace orvel_nuv::components::header
