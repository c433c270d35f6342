#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fake_server/fake_server.h"
#include "tests/fake_server/query.h"
#include "tests/fake_server/store.h"

namespace tests::fake_server {

struct ServerState;

struct Response {
  unsigned status = 200;
  std::string body;
  std::string content_type = "application/json";
};

// One request as a handler sees it.
struct Call {
  const RecordedRequest& request;
  // The segments that matched the braces of the route's pattern.
  std::vector<std::string> params;
  QueryParams query;
  // The signed-in user's record; null on open routes.
  const Json* user;
  ServerState& state;
};

using Handler = Response (*)(Call&);

// Who may call a route: nobody needs a token, any signed-in user, or users with a permission.
inline constexpr std::string_view OPEN = "";
inline constexpr std::string_view SIGNED_IN = "*";

struct Route {
  std::string_view method;
  std::string_view pattern;
  std::string_view permission;
  Handler handler;
};

// Finds the route, checks the bearer token and the permission, and runs the handler.
Response dispatch(ServerState& state, const RecordedRequest& request);

}  // namespace tests::fake_server
