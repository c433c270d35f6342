/*
 * Turns API errors into text and builds the ones with fixed content. Both text forms test the
 * variant's alternatives in turn and differ in quoting: a 403 reads "Server 403: forbidden" in one
 * and Server(403, "forbidden") in the other.
 */
#include "orvel_nuv/api/api_error.h"

#include <fmt/format.h>

#include "qelt2/core/debug_text.h"
#include "qelt2/core/line_excerpt.h"

namespace orvel_nuv::api {

std::string ApiError::to_string() const {
  if (const auto* e = std::get_if<Network>(&value)) return fmt::format("Network: {}", e->message);
  if (const auto* e = std::get_if<Auth>(&value)) return fmt::format("Auth: {}", e->error.error);
  // Server is what remains after the two checks; a new alternative without its own branch would
  // make std::get throw here.
  const auto& e = std::get<Server>(value);
  return fmt::format("Server {}: {}", e.status, e.body);
}

std::string ApiError::debug_text() const {
  if (const auto* e = std::get_if<Network>(&value)) return fmt::format("Network({})", qelt2::debug_str(e->message));
  if (const auto* e = std::get_if<Auth>(&value)) return fmt::format("Auth({})", e->error.debug_text());
  const auto& e = std::get<Server>(value);
  return fmt::format("Server({}, {})", e.status, qelt2::debug_str(e.body));
}

std::string error_text(std::string_view server_text) { return qelt2::line_summary(server_text, ERROR_TEXT_LIMIT); }

ApiError no_token_error() {
  return {ApiError::Auth{{.error = "Нет токена", .code = models::AuthErrorCode::InvalidToken, .missing_permission = {}}}};
}

}  // namespace orvel_nuv::api
