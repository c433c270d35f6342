#include "orvel_nuv/api/auth_tasks.h"

#include <fmt/format.h>

#include "qelt2/async_runtime/runtime.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::api {

void auth_submit_task(ApiClient client, AuthMode mode, std::string username, std::string password,
                      std::string display_name, AuthResultHandler on_result) {
  qelt2::async_runtime::spawn_blocking([=, on_result = std::move(on_result)]() mutable {
    auto result = mode == AuthMode::Login
                      ? client.login(username, password)
                      : client.register_user(username, password,
                                             display_name.empty() ? std::nullopt : std::optional(display_name));
    qelt2::async_runtime::run_on_ui_thread(
        [result = std::move(result), on_result = std::move(on_result)]() mutable { on_result(std::move(result)); });
  });
}

void check_session_task(const AuthCtx& auth) {
  qelt2::async_runtime::spawn_blocking([auth] {
    auto user = auth.api.me();
    if (!user) {
      const std::string error = user.error().to_string();
      qelt2::log::logger("orvel_nuv::auth").warn("Ошибка переключения аккаунта: {}", error);
      qelt2::async_runtime::run_on_ui_thread([auth, error] {
        auth.auth_error.set(fmt::format("Токен недействителен: {}", error));
        auth.busy.set(false);
      });
      return;
    }
    Session session{auth.api.token().value_or(""), std::nullopt, std::move(*user)};
    qelt2::async_runtime::run_on_ui_thread([auth, session = std::move(session)]() mutable {
      auth.current_user.set(std::move(session));
      auth.busy.set(false);
    });
  });
}

}  // namespace orvel_nuv::api
