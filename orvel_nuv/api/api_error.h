#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "orvel_nuv/models/auth_error.h"

namespace orvel_nuv::api {

// The error of every REST call.
struct ApiError {
  // Not built or not sent, no answer, or a body that could not be read or decoded.
  struct Network {
    std::string message;
    bool operator==(const Network&) const = default;
  };
  // No token stored, or an authentication call's refusal.
  struct Auth {
    models::AuthError error;
    bool operator==(const Auth&) const = default;
  };
  // A status the call does not accept, with the reply's text (empty when unreadable).
  struct Server {
    std::uint16_t status = 0;
    std::string body;
    bool operator==(const Server&) const = default;
  };

  std::variant<Network, Auth, Server> value;

  // "Network: …", "Auth: <error text>", "Server 404: …".
  std::string to_string() const;
  // `Network("…")`, `Auth(AuthError { … })`, `Server(404, "…")`.
  std::string debug_text() const;
  bool operator==(const ApiError&) const = default;
};

// The refusal of an authorised call made while no token is stored.
ApiError no_token_error();

}  // namespace orvel_nuv::api
