#pragma once

#include <optional>
#include <string>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/models/auth.h"

namespace orvel_nuv::api {

// The signed-in account as the pages see it. The expiry is known only when the server gave one
// (a login or registration); a session resumed from a saved token leaves it unknown.
struct Session {
  std::string token;
  std::optional<json::DateTime> expires_at;
  models::UserInfo user;

  static Session from_login(models::AuthResponse response) {
    return {std::move(response.token), response.expires_at, std::move(response.user)};
  }
  bool operator==(const Session&) const = default;
};

}  // namespace orvel_nuv::api
