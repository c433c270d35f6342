#pragma once

#include <optional>
#include <string>

#include "orvel_nuv/api/auth_ctx.h"
#include "qelt2/core/move_only_function.h"

namespace orvel_nuv::api {

enum class AuthMode { Login, Register };

using AuthResultHandler = qelt2::MoveOnlyFunction<void(ApiResult<models::AuthResponse>)>;

// Logs in or registers in the background and hands the whole result to `on_result` on the UI
// thread. An empty display name is sent as absent.
void auth_submit_task(ApiClient client, AuthMode mode, std::string username, std::string password,
                      std::string display_name, AuthResultHandler on_result);

// The check after a switch of server or account: `me` with the stored token, then on the UI
// thread either the session (expiry unknown) or the refusal in `auth_error`; `busy` cleared.
void check_session_task(const AuthCtx& auth);

}  // namespace orvel_nuv::api
