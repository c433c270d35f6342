#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
  // A status the call does not accept, with the reply's text as `error_text` keeps it (empty
  // when unreadable).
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

// The most of a server's text that an error keeps, in bytes.
inline constexpr std::size_t ERROR_TEXT_LIMIT = 200;

// A server's text as an error keeps it, cut once where the error is made so that a huge reply
// is neither kept nor shown whole: its first line up to the limit, with the whole length when
// anything was cut ("Bad gateway… (1048576 bytes)").
std::string error_text(std::string_view server_text);

// The refusal of an authorised call made while no token is stored.
ApiError no_token_error();

}  // namespace orvel_nuv::api
