/*
 * Answers the server status, configuration and driver endpoints from the store. The two
 * configuration objects share one pair of handler templates, which take the store member as a
 * template argument, so another such object needs only table entries. Driver replies combine the
 * stored drivers with a count taken over the stored devices at each request.
 */
#include <algorithm>

#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server::handlers {

namespace {

Response status(Call& call) {
  const ServerState& state = call.state;
  // A device counts as online when its "enabled" flag is true; one without the flag counts as
  // offline.
  const auto online = std::ranges::count_if(state.store.devices, [](const Json& d) { return d.value("enabled", false); });
  // The cast drops the fraction: 1999 ms after the start the uptime is still 1.
  const auto uptime = std::chrono::duration_cast<std::chrono::seconds>(now() - state.started_at).count();
  return json_reply(200, {{"version", state.store.version},
                          {"uptime_secs", uptime},
                          {"active_connections", state.hub.count()},
                          {"devices_total", state.store.devices.size()},
                          {"devices_online", online}});
}

// A whole configuration object read or replaced.
template <Json Store::*Member>
Response get_object(Call& call) {
  return json_reply(200, call.state.store.*Member);
}

// Replaces the whole object without merging: a stored {"a":1,"b":2} and a body {"a":3} leave
// {"a":3}. The only check is that the body is a JSON object.
template <Json Store::*Member>
Response put_object(Call& call) {
  auto body = body_object(call);
  if (!body) return error_reply(400, "тело запроса должно быть объектом JSON");
  call.state.store.*Member = std::move(*body);
  return json_reply(200, call.state.store.*Member);
}

// How many devices use the driver's model.
std::size_t device_count(const Store& store, const std::string& model) {
  // The key is tested first because operator[] on a const Json requires it to exist.
  return static_cast<std::size_t>(std::ranges::count_if(store.devices, [&](const Json& d) {
    return d.contains("device_type") && d["device_type"] == model;
  }));
}

Response drivers(Call& call) {
  // Works on a copy, so the computed device_count goes into the reply and not into the store.
  Records list = call.state.store.drivers;
  for (Json& driver : list) driver["device_count"] = device_count(call.state.store, text_of(driver, "device_type"));
  return json_reply(200, list);
}

Response set_driver_enabled(Call& call) {
  // Points into the store, so the assignment below changes the stored driver. An unknown driver
  // gives its error before the body is looked at.
  Json* driver = find_by(call.state.store.drivers, "device_type", call.params[0]);
  if (!driver) return not_found("Драйвер");
  const auto body = body_object(call);
  // The type check keeps the stored flag a real boolean: "true" as a string or 1 is refused and
  // the driver stays as it was.
  if (!body || !body->contains("enabled") || !(*body)["enabled"].is_boolean())
    return error_reply(400, "нужно поле enabled (true или false)");
  (*driver)["enabled"] = (*body)["enabled"];
  return json_reply(200, {{"device_type", call.params[0]}, {"enabled", (*driver)["enabled"]}});
}

constexpr Route ROUTES[] = {
    {"GET", "/api/status", OPEN, status},
    {"GET", "/api/server/config", "server:config:read", get_object<&Store::poll_config>},
    {"PUT", "/api/server/config", "server:config:update", put_object<&Store::poll_config>},
    {"GET", "/api/server/drivers", "server:config:read", drivers},
    {"PUT", "/api/server/drivers/{device_type}/enabled", "server:config:update", set_driver_enabled},
    {"GET", "/api/server/orvel-config", "server:config:read", get_object<&Store::orvel_config>},
    {"PUT", "/api/server/orvel-config", "server:config:update", put_object<&Store::orvel_config>},
};

}  // namespace

std::span<const Route> server_config_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
