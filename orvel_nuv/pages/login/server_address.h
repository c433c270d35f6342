#pragma once

#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace orvel_nuv::pages::login {

// The form's error key for an address that is not an http or https URL.
inline constexpr std::string_view INVALID_ADDRESS_KEY = "auth.error.invalid_url";

// The typed server address, checked: an absolute http or https URL with a host, given back as
// the URL parser read it, with the scheme in lower case. A user name and password written into
// it are dropped in any spelling, since the address is logged, saved and shown and the server
// is signed in to with the form's own credentials. INVALID_ADDRESS_KEY otherwise, and for an
// address that would not read back as itself (a host that decodes into another spelling).
qelt2::expected<std::string, std::string_view> server_address(std::string_view typed);

}  // namespace orvel_nuv::pages::login
