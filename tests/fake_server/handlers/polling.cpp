/*
 * Starts and stops polls for one device and lists its protocol logs. Each handler first resolves
 * the device from the path and answers 404 if there is none, then hands the stored id, not the
 * path text, to the poll state or the log filter.
 */
#include <algorithm>

#include "tests/fake_server/handlers/params.h"
#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/ids.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server::handlers {

namespace {

// The device named by the path, or null.
const Json* path_device(const Call& call) {
  return find_by_id(call.state.store.devices, normalize_uuid(call.params[0]));
}

Response start_poll(Call& call) {
  const Json* device = path_device(call);
  if (!device) return not_found("Прибор");
  const auto body = body_object(call);
  // Checks just that data_types is an array; its elements are not examined or passed on, so an
  // empty array also starts a session.
  if (!body || !body->contains("data_types") || !(*body)["data_types"].is_array())
    return error_reply(400, "нужен запрос опроса с data_types");
  return json_reply(201, {{"session_id", call.state.polls.start(text_of(*device, "id"))}});
}

Response stop_poll(Call& call) {
  const Json* device = path_device(call);
  if (!device) return not_found("Прибор");
  // The answer is 200 whatever stop returns; the result goes to the client in `stopped`.
  return json_reply(200, {{"stopped", call.state.polls.stop(text_of(*device, "id"))}});
}

Response protocol_logs(Call& call) {
  const Json* device = path_device(call);
  if (!device) return not_found("Прибор");
  const std::string id = text_of(*device, "id");
  Records logs;
  for (const Json& log : call.state.store.protocol_logs)
    if (text_of(log, "device_id") == id) logs.push_back(log);
  // Sorts copies, leaving the store's order alone. Timestamps are compared as text, so newest
  // first holds when they are written in one format.
  std::ranges::sort(logs, std::greater<>(), [](const Json& log) { return text_of(log, "timestamp"); });
  // The minimum lets resize shrink the list but never pad it with nulls. A limit of 0 gives an
  // empty list.
  logs.resize(std::min<std::size_t>(logs.size(), unsigned_param(call, "limit").value_or(20)));
  return json_reply(200, logs);
}

constexpr Route ROUTES[] = {
    {"POST", "/api/devices/{id}/poll", "schedules:run", start_poll},
    {"DELETE", "/api/devices/{id}/poll", "schedules:run", stop_poll},
    {"GET", "/api/devices/{id}/protocol-logs", "devices:read", protocol_logs},
};

}  // namespace

std::span<const Route> polling_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
