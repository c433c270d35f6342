#pragma once

#include <optional>
#include <string>

#include "orvel_nuv/api/api_error.h"

namespace orvel_nuv::api {

// What the user is shown of a failed call: a server's own message when its error body carries
// one (`message`, `error` or `detail`), else its status line ("403 Forbidden"); the text of a
// network or authentication failure.
std::string refusal_text(const ApiError& error);
// Of a refusal for a right the user lacks (403): the permission the server names, or empty when
// it names none; none for any other failure.
std::optional<std::string> lacking_permission(const ApiError& error);

}  // namespace orvel_nuv::api
