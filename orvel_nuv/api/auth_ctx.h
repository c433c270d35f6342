#pragma once

#include <optional>
#include <string>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/api/session.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::api {

// How the pages reach the REST client and the signed-in account; provided once by the root view.
struct AuthCtx {
  ApiClient api;
  // Absent: nobody is signed in, and the login layer is shown.
  qelt2::signal::Signal<std::optional<Session>> current_user{std::nullopt};
  // A text key such as "auth.error.network", or a message shown as it is.
  qelt2::signal::Signal<std::optional<std::string>> auth_error{std::nullopt};
  // An authentication request is in flight.
  qelt2::signal::Signal<bool> busy{false};
  // The saved token's check failed without a refusal (an error answer, no answer): the login
  // layer says so and offers to check the saved session again.
  qelt2::signal::Signal<std::optional<ApiError>> session_check_failure{std::nullopt};
};

}  // namespace orvel_nuv::api
