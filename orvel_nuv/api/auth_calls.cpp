/*
 * Signs users in, registers them and checks the stored token. Login and registration go through
 * authenticate, which calls exchange directly and turns any answer but the expected status into an
 * Auth error. The token check goes through the general fetch instead, and token_check_error then
 * decides which of its failures count as a refusal of the token.
 */
#include <fmt/format.h>

#include "orvel_nuv/api/client.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::api {

namespace {

using models::AuthError;
using models::AuthErrorCode;

const AuthError UNKNOWN_REFUSAL{.error = "Неизвестная ошибка", .code = AuthErrorCode::ServerError, .missing_permission = {}};
const AuthError INVALID_TOKEN{.error = "Токен недействителен", .code = AuthErrorCode::TokenExpired, .missing_permission = {}};

bool has_token_code(const AuthError& refusal) {
  return refusal.code == AuthErrorCode::InvalidToken || refusal.code == AuthErrorCode::TokenExpired;
}

// A failed token check as the caller judges it: the refusal statuses, or a refusal body with a
// token code, refuse the token; any other status is the server's failure and leaves the token
// as valid as it was.
ApiError token_check_error(ApiError error) {
  const auto* reply = std::get_if<ApiError::Server>(&error.value);
  // Errors without a server reply pass through unchanged, among them the missing-token error,
  // which is already an Auth error.
  if (reply == nullptr) return error;
  const auto refusal = json::from_text<AuthError>(reply->body);
  // Either sign is enough: a 500 with code token_expired refuses the token, a 403 does so whatever
  // its code, while a 502 with an HTML page stays a Server error.
  const bool refused = reply->status == 401 || reply->status == 403 || (refusal && has_token_code(*refusal));
  if (!refused) return error;
  return {ApiError::Auth{refusal ? *refusal : INVALID_TOKEN}};
}

}  // namespace

// The request goes out without an Authorization header, since there is no session yet. The
// fallback stands in when the reply holds no readable AuthError.
template <typename T>
ApiResult<T> ApiClient::authenticate(const ApiRequest& request, const AuthError& fallback) const {
  auto reply = exchange(request, std::nullopt);
  if (!reply) return qelt2::unexpected(std::move(reply.error()));
  // The match is exact: a registration answered 200 is handled as a refusal although 200 is a
  // success status.
  if (reply->status == (request.accept == Accept::Created ? 201u : 200u)) {
    // The status was right but the body was lost on the way, so this is a transport failure and
    // not a refusal.
    if (!reply->body) return qelt2::unexpected(ApiError{ApiError::Network{std::move(reply->error)}});
    return decode<T>(*reply->body);
  }
  auto refusal = json::from_text<AuthError>(reply->body.value_or(""));
  if (!refusal) return qelt2::unexpected(ApiError{ApiError::Auth{fallback}});
  // The text comes from the server and can be of any length, so it is cut before anyone shows or
  // logs it; the code is kept as sent.
  refusal->error = error_text(refusal->error);
  return qelt2::unexpected(ApiError{ApiError::Auth{std::move(*refusal)}});
}

ApiResult<models::AuthResponse> ApiClient::login(std::string_view username, std::string_view password) const {
  qelt2::log::logger(CLIENT_LOG_TARGET).info("API POST /api/auth/login user={}", username);
  const models::LoginRequest body{std::string(username), std::string(password)};
  return authenticate<models::AuthResponse>({"POST", "/api/auth/login", body.serialize(), Accept::Ok},
                                            UNKNOWN_REFUSAL);
}

ApiResult<models::AuthResponse> ApiClient::register_user(std::string_view username, std::string_view password,
                                                         std::optional<std::string> display_name) const {
  qelt2::log::logger(CLIENT_LOG_TARGET).info("API POST /api/auth/register user={}", username);
  const models::RegisterRequest body{std::string(username), std::string(password), std::move(display_name)};
  return authenticate<models::AuthResponse>({"POST", "/api/auth/register", body.serialize(), Accept::Created},
                                            UNKNOWN_REFUSAL);
}

ApiResult<models::UserInfo> ApiClient::me() const {
  qelt2::log::logger(CLIENT_LOG_TARGET).info("API GET /api/auth/me");
  auto user = fetch<models::UserInfo>({"GET", "/api/auth/me", std::nullopt, Accept::Ok});
  if (!user) return qelt2::unexpected(token_check_error(std::move(user.error())));
  return user;
}

}  // namespace orvel_nuv::api
