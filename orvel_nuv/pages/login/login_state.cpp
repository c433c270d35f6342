#include "orvel_nuv/pages/login/login_state.h"

#include <algorithm>

namespace orvel_nuv::pages::login {
namespace {

std::string active_username(const config::Settings& settings) {
  if (!settings.active_server_id) return {};
  auto server = std::ranges::find(settings.servers, *settings.active_server_id, &config::SavedServer::id);
  if (server == settings.servers.end() || !server->active_account_id) return {};
  auto account = std::ranges::find(server->accounts, *server->active_account_id, &config::SavedAccount::id);
  return account == server->accounts.end() ? std::string() : account->username;
}

}  // namespace

LoginForm prefilled_login_form(const config::Settings& settings) {
  return LoginForm{
      .username = qelt2::signal::Signal<std::string>(active_username(settings)),
      .password = qelt2::signal::Signal<std::string>(""),
      .display_name = qelt2::signal::Signal<std::string>(""),
      .server_url = qelt2::signal::Signal<std::string>(settings.active_server().url),
      .register_mode = qelt2::signal::Signal<bool>(false),
      .new_server_mode = qelt2::signal::Signal<bool>(false),
  };
}

}  // namespace orvel_nuv::pages::login
