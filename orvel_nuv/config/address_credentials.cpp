#include "orvel_nuv/config/address_credentials.h"

#include "qelt2/core/log.h"
#include "qelt2/net/url.h"

namespace orvel_nuv::config {

namespace {

constexpr std::string_view LOG_TARGET = "orvel_nuv::config::settings";

std::size_t clean(std::string& address) {
  auto without = qelt2::net::without_user_info(address);
  if (!without) return 0;
  address = std::move(*without);
  return 1;
}

}  // namespace

bool drop_address_credentials(Settings& settings) {
  std::size_t cleaned = 0;
  for (SavedServer& server : settings.servers) {
    cleaned += clean(server.url);
    cleaned += clean(server.name);
  }
  if (settings.server_url) cleaned += clean(*settings.server_url);
  if (cleaned == 0) return false;
  qelt2::log::logger(LOG_TARGET)
      .warn("Из сохранённых адресов серверов удалены имя пользователя и пароль ({})", cleaned);
  return true;
}

}  // namespace orvel_nuv::config
