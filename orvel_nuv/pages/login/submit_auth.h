#pragma once

// Turning the submitted form into a sign-in or a registration, and applying the server's
// answer on the UI thread.

#include <cstddef>
#include <string>
#include <string_view>

#include "orvel_nuv/api/api_error.h"
#include "orvel_nuv/api/client.h"
#include "orvel_nuv/pages/login/login_state.h"

namespace orvel_nuv::pages::login {

// Reads the form without tracking and sends it unless a request is in flight, a field is
// empty or the address is not an http or https URL (shown as INVALID_ADDRESS_KEY). An empty
// address means the built-in one.
void submit_auth(const LoginLayer& layer, bool register_mode);

// The longest token a sign-in may give; a longer one is taken as a reply that cannot be used,
// since no token is that long and the saved configuration could not keep it.
inline constexpr std::size_t MAX_TOKEN_BYTES = 16 * 1024;

// Clears the busy flag; on success signs in, remembers the server and account and starts
// loading; on failure shows the error's text key.
void apply_auth_result(const api::AuthCtx& auth, const context::AppCtx& app, const std::string& address,
                       api::ApiResult<models::AuthResponse> result);

// Records the server and account used (the token protected on disk) and makes them active.
void save_login_account(const context::AppCtx& app, std::string_view address, const models::AuthResponse& response);

// The form's text key for a failed sign-in or registration.
std::string_view auth_error_key(const api::ApiError& error);

}  // namespace orvel_nuv::pages::login
