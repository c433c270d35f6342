#pragma once

// The login form's own handlers, besides its submit.

#include <string_view>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/login/login_state.h"

namespace orvel_nuv::pages::login {

// The drop-down value that switches to typing a new address.
inline constexpr std::string_view NEW_SERVER_VALUE = "__new__";

// Russian, Kazakh, English, Russian again; the configuration is not written.
void cycle_login_language(const context::AppCtx& app);
void back_to_server_list(const LoginForm& form);
// A saved server's address, or NEW_SERVER_VALUE for an empty address field.
void select_login_server(const LoginForm& form, std::string_view value);
// Checks the saved session again after a check that failed without refusing it.
void retry_saved_session(const LoginLayer& layer);
// Swaps the light and dark palettes and saves the choice.
void toggle_login_theme(const context::AppCtx& app);

}  // namespace orvel_nuv::pages::login
