#pragma once

#include <string>

#include "orvel_nuv/api/api_error.h"
#include "orvel_nuv/i18n/language.h"

namespace orvel_nuv::api {

// What the user is shown of a failed call: a server's own message when its error body carries
// one (`message`, `error` or `detail`), else its status line ("403 Forbidden"); the text of a
// network or authentication failure.
std::string refusal_text(const ApiError& error);
// The same in the user's language where the client knows the reason: a right the user lacks (a
// 403 refusal, with the missing permission when the server names it).
std::string refusal_text(const ApiError& error, i18n::Language language);

}  // namespace orvel_nuv::api
