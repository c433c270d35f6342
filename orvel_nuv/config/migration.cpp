/*
 * Rewrites single-server settings in place, moving the old fields out and clearing them, so a
 * second call changes nothing.
 */
#include "orvel_nuv/config/migration.h"

#include <utility>

#include "orvel_nuv/config/new_id.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::config {

bool migrate_legacy(Settings& settings) {
  if (!settings.servers.empty() || !settings.server_url) return false;
  std::string url = std::exchange(settings.server_url, std::nullopt).value();
  SavedServer server{new_id(), url, url, {}, std::nullopt};
  if (settings.auth_token) {
    SavedAccount account{new_id(), settings.username.value_or(""), std::nullopt,
                         std::exchange(settings.auth_token, std::nullopt)};
    // The id is copied before `account` is moved from; `active_server_id` below follows the same
    // order.
    server.active_account_id = account.id;
    server.accounts.push_back(std::move(account));
  }
  // Cleared even without a token, when no account takes the name over.
  settings.username.reset();
  settings.active_server_id = server.id;
  settings.servers.push_back(std::move(server));
  qelt2::log::logger("orvel_nuv::config::settings").info("Миграция конфига: legacy → мультисервер");
  return true;
}

}  // namespace orvel_nuv::config
