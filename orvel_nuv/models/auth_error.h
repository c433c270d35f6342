#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orvel_nuv/json/code.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/models/permission.h"

namespace orvel_nuv::models {

enum class AuthErrorCode : std::uint8_t {
  InvalidCredentials,
  UserAlreadyExists,
  InvalidToken,
  TokenExpired,
  WeakPassword,
  Forbidden,
  ServerError,
};

// The enumerator name, e.g. "TokenExpired".
std::string_view debug_text(AuthErrorCode code);

// A refused authentication or authorisation, from the server's error body or made by the client.
struct AuthError {
  std::string error;
  AuthErrorCode code = AuthErrorCode::ServerError;
  // The permission whose lack caused a refusal.
  std::optional<Permission> missing_permission;

  static json::Result<AuthError> deserialize(std::string_view text);
  // `AuthError { error: "...", code: Forbidden, missing_permission: Some(UsersManage) }`
  std::string debug_text() const;
  bool operator==(const AuthError&) const = default;
  static const json::RecordTable<AuthError>& json_table();
};

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

template <>
struct CodeSet<models::AuthErrorCode> {
  static constexpr std::array<std::string_view, 7> CODES{
      "invalid_credentials", "user_already_exists", "invalid_token", "token_expired",
      "weak_password",       "forbidden",           "server_error"};
};

}  // namespace orvel_nuv::json
