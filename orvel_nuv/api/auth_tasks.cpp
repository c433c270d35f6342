/*
 * Moves the blocking authentication calls off the UI thread and brings their results back to it.
 * The two general tasks hand the raw result to a handler; check_session_task builds on one of them
 * and writes the outcome into the signals of AuthCtx. Handlers and signals are thus touched on the
 * UI thread, while the request runs on a worker.
 */
#include "orvel_nuv/api/auth_tasks.h"

#include <fmt/format.h>

#include "orvel_nuv/api/call_task.h"
#include "qelt2/async_runtime/runtime.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::api {

void auth_submit_task(ApiClient client, AuthMode mode, std::string username, std::string password,
                      std::string display_name, AuthResultHandler on_result) {
  // The arguments are copied into the job because the caller returns before it runs. The handler
  // is move-only, so it is moved in, and the lambda is mutable so that it can be moved on again.
  qelt2::async_runtime::spawn_blocking([=, on_result = std::move(on_result)]() mutable {
    auto result = mode == AuthMode::Login
                      ? client.login(username, password)
                      : client.register_user(username, password,
                                             display_name.empty() ? std::nullopt : std::optional(display_name));
    qelt2::async_runtime::run_on_ui_thread(
        [result = std::move(result), on_result = std::move(on_result)]() mutable { on_result(std::move(result)); });
  });
}

void session_check_task(ApiClient client, SessionCheckHandler on_checked) {
  spawn_and_post([client = std::move(client)] { return client.me(); }, std::move(on_checked));
}

bool refuses_token(const ApiError& error) { return std::holds_alternative<ApiError::Auth>(error.value); }

void forget_refused_token(const ApiClient& client, const std::optional<std::string>& server_id,
                          const std::optional<std::string>& account_id,
                          const std::shared_ptr<config::SharedSettings>& settings) {
  qelt2::log::logger("orvel_nuv").warn("Токен недействителен, очистка");
  // Copies of a client share their state, so this takes the token from all of them.
  client.set_token(std::nullopt);
  // Without both ids and the settings there is no saved account to clean, and just the client
  // forgets.
  if (server_id && account_id && settings)
    config::update(*settings, [&](config::Settings& s) { s.forget_token(*server_id, *account_id); });
}

void check_session_task(const AuthCtx& auth) {
  session_check_task(auth.api, [auth](ApiResult<models::UserInfo> user) {
    if (!user) {
      const std::string error = user.error().to_string();
      qelt2::log::logger("orvel_nuv::auth").warn("Ошибка переключения аккаунта: {}", error);
      auth.auth_error.set(refuses_token(user.error()) ? fmt::format("Токен недействителен: {}", error) : error);
      // Cleared last on both paths, so whoever waits for busy to drop finds the outcome already in
      // place.
      auth.busy.set(false);
      return;
    }
    // The token is read when the check ends, not when it began, and may have been cleared in
    // between; the session then holds an empty one.
    auth.current_user.set(Session{auth.api.token().value_or(""), std::nullopt, std::move(*user)});
    auth.busy.set(false);
  });
}

}  // namespace orvel_nuv::api
