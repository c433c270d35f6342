/*
 * Carries out the tab's changes in two steps: the saved settings are edited inside config::update,
 * then the client and the signals are moved to match. The deletions and add_account copy the
 * resulting active server and account out of the update, and use that copy once it has ended.
 * Deletions finish by writing the selected index again, so that the views reread the settings.
 */
#include "orvel_nuv/pages/settings/server_actions.h"

#include <algorithm>
#include <optional>

#include "orvel_nuv/components/header/account_menu.h"
#include "orvel_nuv/config/shared_settings.h"

namespace orvel_nuv::pages::settings {

namespace {

// The active server and its active account as the configuration now has them.
struct ActiveChoice {
  std::optional<config::SavedServer> server;
  std::optional<config::SavedAccount> account;
};

// Returns copies, because callers use them after the update has ended. The account is set only if
// the server is, so a caller that has found an account may dereference the server too.
ActiveChoice active_choice(const config::Settings& s) {
  ActiveChoice choice;
  // Wrapping each id in an optional lets it be compared with an active id that may be unset; an
  // unset one matches no server and leaves both parts empty.
  const auto server = std::ranges::find(s.servers, s.active_server_id, [](const auto& sv) {
    return std::optional<std::string>(sv.id);
  });
  if (server == s.servers.end()) return choice;
  choice.server = *server;
  const auto account = std::ranges::find(server->accounts, server->active_account_id, [](const auto& a) {
    return std::optional<std::string>(a.id);
  });
  if (account != server->accounts.end()) choice.account = *account;
  return choice;
}

// Ends the client's session; the active-server signals follow the configuration.
void sign_out(const api::AuthCtx& auth, const context::AppCtx& app, const ActiveChoice& now_active) {
  // Ends the session while the client still has its old address; only then is the address moved.
  components::header::end_session(auth, app);
  auth.api.set_base_url(now_active.server ? now_active.server->url : std::string(config::DEFAULT_SERVER_URL));
  app.active_server_id.set_anywhere(now_active.server ? std::optional(now_active.server->id) : std::nullopt);
  app.active_account_id.set_anywhere(now_active.account ? std::optional(now_active.account->id) : std::nullopt);
}

// The list and the pane show what now holds the selected index.
void rebuild(const ServersTab& tab) { tab.selected_server.set_always_anywhere(tab.selected_server.get_untracked()); }

}  // namespace

void add_server(const context::AppCtx& app, const ServersTab& tab) {
  const std::string name = tab.new_server_name.get_untracked();
  const std::string url = tab.new_server_url.get_untracked();
  if (url.empty()) return;
  config::update(*app.settings, [&](config::Settings& s) { s.add_server(name, url); });
  // Cancelling also serves as the clean-up after a save: it empties both fields and closes the
  // form.
  cancel_add_server(tab);
}

void cancel_add_server(const ServersTab& tab) {
  tab.new_server_name.set_anywhere(std::string());
  tab.new_server_url.set_anywhere(std::string());
  tab.add_server_form_open.set_anywhere(false);
}

void delete_server(const api::AuthCtx& auth, const context::AppCtx& app, const ServersTab& tab,
                   const std::string& server_id) {
  bool was_active = false;
  ActiveChoice now_active;
  config::update(*app.settings, [&](config::Settings& s) {
    // Must be read before the removal, which can change the active id.
    was_active = s.active_server_id == server_id;
    s.remove_server(server_id);
    now_active = active_choice(s);
  });
  // Deleting an inactive server leaves the client alone. Otherwise a next server whose active
  // account has a token is switched to; without a token the client is signed out at that server's
  // address, and with no server left at the default one.
  if (was_active) {
    if (now_active.account && now_active.account->auth_token)
      components::header::switch_to_account(auth, app, *now_active.server, *now_active.account);
    else
      sign_out(auth, app, now_active);
  }
  // The index stays as it was: with A, B, C and index 1, deleting B shows C. Deleting the last
  // entry while it is selected leaves the index past the end, which the list and the pane both
  // check for.
  rebuild(tab);
}

void delete_account(const api::AuthCtx& auth, const context::AppCtx& app, const ServersTab& tab,
                    const std::string& server_id, const std::string& account_id) {
  std::optional<std::string> removed_token;
  ActiveChoice now_active;
  config::update(*app.settings, [&](config::Settings& s) {
    if (auto* server = s.find_server(server_id)) {
      const auto account = std::ranges::find(server->accounts, account_id, &config::SavedAccount::id);
      // Copied now, since the account is gone after remove_account.
      if (account != server->accounts.end()) removed_token = account->auth_token;
    }
    s.remove_account(server_id, account_id);
    now_active = active_choice(s);
  });
  // The login is matched by token, not by account id. Testing removed_token first keeps an account
  // saved without a token from matching a client that has none.
  if (removed_token && auth.api.token() == removed_token) sign_out(auth, app, now_active);
  rebuild(tab);
}

void add_account(const api::AuthCtx& auth, const context::AppCtx& app, const std::string& server_id) {
  ActiveChoice now_active;
  config::update(*app.settings, [&](config::Settings& s) {
    s.select_server(server_id);
    now_active = active_choice(s);
  });
  sign_out(auth, app, now_active);
}

}  // namespace orvel_nuv::pages::settings
