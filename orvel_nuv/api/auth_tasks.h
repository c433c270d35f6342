#pragma once

#include <memory>
#include <optional>
#include <string>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/config/shared_settings.h"
#include "qelt2/core/move_only_function.h"

namespace orvel_nuv::api {

enum class AuthMode { Login, Register };

using AuthResultHandler = qelt2::MoveOnlyFunction<void(ApiResult<models::AuthResponse>)>;
using SessionCheckHandler = qelt2::MoveOnlyFunction<void(ApiResult<models::UserInfo>)>;

// Logs in or registers in the background and hands the whole result to `on_result` on the UI
// thread. An empty display name is sent as absent.
void auth_submit_task(ApiClient client, AuthMode mode, std::string username, std::string password,
                      std::string display_name, AuthResultHandler on_result);

// `me` with the stored token in the background; its result goes to `on_checked` on the UI thread.
void session_check_task(ApiClient client, SessionCheckHandler on_checked);

// Whether a failed check refused the token, rather than failing to reach the server.
bool refuses_token(const ApiError& error);

// Forgets a token that the server refused, in the client and in the account it was saved for;
// on the UI thread.
void forget_refused_token(const ApiClient& client, const std::optional<std::string>& server_id,
                          const std::optional<std::string>& account_id,
                          const std::shared_ptr<config::SharedSettings>& settings);

// The check after a switch of server or account: on the UI thread either the session (expiry
// unknown), or in `auth_error` the refusal or the error that kept the token from being checked;
// `busy` cleared.
void check_session_task(const AuthCtx& auth);

}  // namespace orvel_nuv::api
