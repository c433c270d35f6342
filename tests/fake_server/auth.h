#pragma once

#include <optional>
#include <string_view>

#include "tests/fake_server/router.h"

namespace tests::fake_server {

// Checks the bearer token of a request and the signed-in user's permission. Gives the refusal
// (401 without a valid token, 403 without the permission), or none and sets `user`.
std::optional<Response> authorize(ServerState& state, const RecordedRequest& request, std::string_view permission,
                                  const Json*& user);

// The permissions of a user's role, in the role's order.
std::vector<std::string> permissions_of(const Store& store, const Json& user);

// The user as the client sees it: no password hash, the role's name and permissions.
Json user_info(const Store& store, const Json& user);

}  // namespace tests::fake_server
