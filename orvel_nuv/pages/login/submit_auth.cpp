#include "orvel_nuv/pages/login/submit_auth.h"

#include <utility>
#include <variant>

#include <fmt/format.h>

#include "orvel_nuv/api/auth_tasks.h"
#include "orvel_nuv/api/data_loads.h"
#include "orvel_nuv/api/session.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/context/data_results.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/pages/login/server_address.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::pages::login {
namespace {

spdlog::logger& login_log() { return qelt2::log::logger(LOG_TARGET); }

// A sign-in whose token is too long to keep fails as a reply that cannot be used.
api::ApiResult<models::AuthResponse> with_usable_token(api::ApiResult<models::AuthResponse> result) {
  if (!result || result->token.size() <= MAX_TOKEN_BYTES) return result;
  return qelt2::unexpected(api::ApiError{
      api::ApiError::Network{fmt::format("token of {} bytes, more than {}", result->token.size(), MAX_TOKEN_BYTES)}});
}

}  // namespace

std::string_view auth_error_key(const api::ApiError& error) {
  const auto* auth = std::get_if<api::ApiError::Auth>(&error.value);
  if (auth == nullptr) return "auth.error.network";
  switch (auth->error.code) {
    case models::AuthErrorCode::InvalidCredentials: return "auth.error.invalid_credentials";
    case models::AuthErrorCode::UserAlreadyExists: return "auth.error.user_exists";
    case models::AuthErrorCode::TokenExpired: return "auth.error.token_expired";
    case models::AuthErrorCode::WeakPassword: return "auth.error.weak_password";
    case models::AuthErrorCode::InvalidToken:
    case models::AuthErrorCode::Forbidden:
    case models::AuthErrorCode::ServerError: return "auth.error.network";
  }
  return "auth.error.network";
}

void submit_auth(const LoginLayer& layer, bool register_mode) {
  const api::AuthCtx& auth = layer.auth;
  // Enter in the password field is not blocked by the disabled button.
  if (auth.busy.get_untracked()) {
    login_log().info("Авторизация уже выполняется");
    return;
  }
  std::string username = layer.form.username.get_untracked();
  std::string password = layer.form.password.get_untracked();
  std::string display_name = layer.form.display_name.get_untracked();
  std::string typed = layer.form.server_url.get_untracked();
  if (username.empty() || password.empty()) {
    login_log().warn("Авторизация: пустые поля");
    return;
  }
  auto address = server_address(typed.empty() ? std::string(config::DEFAULT_SERVER_URL) : typed);
  if (!address) {
    login_log().warn("Авторизация: адрес сервера не http или https");
    auth.auth_error.set_anywhere(std::string(address.error()));
    return;
  }
  login_log().info("Авторизация: action={}, user={}, server={}", register_mode ? "register" : "login", username,
                   *address);
  auth.api.set_base_url(*address);
  auth.busy.set_anywhere(true);
  auth.auth_error.set_anywhere(std::nullopt);
  api::auth_submit_task(auth.api, register_mode ? api::AuthMode::Register : api::AuthMode::Login, std::move(username),
                        std::move(password), std::move(display_name),
                        [auth, app = layer.app, used = *address](api::ApiResult<models::AuthResponse> result) {
                          apply_auth_result(auth, app, used, std::move(result));
                        });
}

void apply_auth_result(const api::AuthCtx& auth, const context::AppCtx& app, const std::string& address,
                       api::ApiResult<models::AuthResponse> result) {
  auth.busy.set_anywhere(false);
  result = with_usable_token(std::move(result));
  if (!result) {
    login_log().warn("Авторизация не удалась: {}", result.error().to_string());
    auth.auth_error.set_anywhere(std::string(auth_error_key(result.error())));
    return;
  }
  login_log().info("Авторизация успешна: {}", result->user.username);
  auth.api.set_token(result->token);
  auth.current_user.set_anywhere(api::Session::from_login(*result));
  auth.auth_error.set_anywhere(std::nullopt);
  auth.session_check_failure.set_anywhere(std::nullopt);
  // What failed before the sign-in is no longer the state of things.
  context::end_failure_notice(app.notice);
  save_login_account(app, address, *result);
  api::post_login_preload_task(auth.api, context::preload_applied(app, auth));
}

void save_login_account(const context::AppCtx& app, std::string_view address, const models::AuthResponse& response) {
  config::update(*app.settings, [&](config::Settings& settings) {
    const config::LoginRecord record =
        settings.remember_login(address, response.token, response.user.username, response.user.display_name);
    app.active_server_id.set_anywhere(record.server_id);
    app.active_account_id.set_anywhere(record.account_id);
  });
}

}  // namespace orvel_nuv::pages::login
