/*
 * Reads an AuthError from JSON through its field table and renders it as debug text built from its
 * three parts.
 */
#include "orvel_nuv/models/auth_error.h"

#include <fmt/format.h>

#include "orvel_nuv/json/document.h"
#include "qelt2/core/debug_text.h"

namespace orvel_nuv::models {

std::string_view debug_text(AuthErrorCode code) {
  // Indexed by the enumerator's value, so the names must keep the order of AuthErrorCode:
  // TokenExpired is 3 and picks the fourth name.
  static constexpr std::array<std::string_view, 7> NAMES{
      "InvalidCredentials", "UserAlreadyExists", "InvalidToken", "TokenExpired",
      "WeakPassword",       "Forbidden",         "ServerError"};
  return NAMES[static_cast<std::size_t>(code)];
}

const json::RecordTable<AuthError>& AuthError::json_table() {
  static constexpr json::Field<AuthError> FIELDS[] = {
      json::field<&AuthError::error>("error"),
      json::field<&AuthError::code>("code"),
      json::field<&AuthError::missing_permission>("missing_permission", json::Presence::OptionalDefault),
  };
  static constexpr json::RecordTable<AuthError> TABLE{"struct AuthError", FIELDS};
  return TABLE;
}

json::Result<AuthError> AuthError::deserialize(std::string_view text) { return json::from_text<AuthError>(text); }

std::string AuthError::debug_text() const {
  // Doubled braces print as single ones. The models:: prefix is needed because the member
  // debug_text hides the free functions of that name.
  return fmt::format("AuthError {{ error: {}, code: {}, missing_permission: {} }}", qelt2::debug_str(error),
                     models::debug_text(code), models::debug_text(missing_permission));
}

}  // namespace orvel_nuv::models
