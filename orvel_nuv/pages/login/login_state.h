#pragma once

#include <string>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/context/app_ctx.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::login {

inline constexpr std::string_view LOG_TARGET = "orvel_nuv::pages::login";

// The login form's signals, made afresh each time the login layer is built.
struct LoginForm {
  qelt2::signal::Signal<std::string> username;
  qelt2::signal::Signal<std::string> password;
  // Sent only when registering.
  qelt2::signal::Signal<std::string> display_name;
  qelt2::signal::Signal<std::string> server_url;
  qelt2::signal::Signal<bool> register_mode;
  // An address is typed although saved servers exist.
  qelt2::signal::Signal<bool> new_server_mode;
};

// The form pre-filled from the configuration: the active server's address (the built-in one
// when none is active) and the user name of that server's active account.
LoginForm prefilled_login_form(const config::Settings& settings);

// What the login layer's builders and handlers share.
struct LoginLayer {
  api::AuthCtx auth;
  context::AppCtx app;
  LoginForm form;
};

}  // namespace orvel_nuv::pages::login
