/*
 * Walks the route tables in order and answers with the first route whose pattern and method both
 * fit. Permission is checked only then, so an unknown path gets 404 even without a token, and a
 * refusal keeps the handler from running.
 */
#include "tests/fake_server/router.h"

#include <array>

#include "tests/fake_server/auth.h"
#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/path_pattern.h"
#include "tests/fake_server/replies.h"

namespace tests::fake_server {

namespace {

using TableFn = std::span<const Route> (*)();

// The size is fixed, so adding a table means raising the 12 too.
constexpr std::array<TableFn, 12> TABLES = {
    handlers::auth_routes,     handlers::device_routes,   handlers::polling_routes,   handlers::facility_routes,
    handlers::reading_routes,  handlers::archive_routes,  handlers::schedule_routes,  handlers::scheduler_routes,
    handlers::server_config_routes, handlers::admin_routes, handlers::geocoding_routes,
    handlers::tile_routes,
};

// A stored record of an unexpected shape (a client may have written one) fails the request,
// never the server.
Response run_handler(const Route& route, Call& call) {
  try {
    return route.handler(call);
  } catch (const Json::exception& error) {
    return error_reply(500, std::string("внутренняя ошибка: ") + error.what());
  }
}

}  // namespace

Response dispatch(ServerState& state, const RecordedRequest& request) {
  bool path_known = false;
  for (const TableFn table : TABLES) {
    for (const Route& route : table()) {
      auto params = match_path(route.pattern, request.path);
      if (!params) continue;
      path_known = true;
      // Keeps looking, since the same path may stand in another route with another method. PATCH
      // on a path that has only GET and POST ends as 405.
      if (route.method != request.method) continue;
      const Json* user = nullptr;
      // A refusal is the finished reply; otherwise the call has filled in the user for the
      // handler.
      if (route.permission != OPEN)
        if (auto refusal = authorize(state, request, route.permission, user)) return *refusal;
      Call call{request, std::move(*params), QueryParams(request.query), user, state};
      return run_handler(route, call);
    }
  }
  return path_known ? error_reply(405, "method not allowed") : error_reply(404, "not found");
}

}  // namespace tests::fake_server
