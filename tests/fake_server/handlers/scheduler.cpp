/*
 * Answers the scheduler endpoints from the state that the Call carries. The configuration and the
 * journal are read straight from the store, while status, control and single runs go through the
 * scheduler functions, whose result decides between a 200 and an error reply. ROUTES ties each
 * method and path to its handler and to the name of a permission.
 */
#include <algorithm>

#include "tests/fake_server/handlers/params.h"
#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/scheduler.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server::handlers {

namespace {

Response get_config(Call& call) { return json_reply(200, call.state.store.scheduler_config); }

Response put_config(Call& call) {
  auto body = body_object(call);
  // Only the presence of these two keys is checked, not their values; the accepted body then
  // replaces the stored configuration whole, so keys it lacks are gone.
  if (!body || !body->contains("id") || !body->contains("updated_at"))
    return error_reply(400, "нужна конфигурация планировщика");
  call.state.store.scheduler_config = std::move(*body);
  return json_reply(200, call.state.store.scheduler_config);
}

Response status(Call& call) { return json_reply(200, scheduler_status(call.state)); }

// Newest first, older than `before` when it is given.
Response journal(Call& call) {
  const auto before_text = call.query.get("before");
  const auto before = before_text ? parse_time(*before_text) : std::nullopt;
  if (before_text && !before) return error_reply(400, "before должен быть датой RFC 3339");
  Records entries;
  // An entry whose timestamp cannot be parsed gives an empty optional, which compares less than a
  // given `before`, so it passes the filter.
  for (const Json& entry : call.state.store.scheduler_journal)
    if (!before || parse_time(text_of(entry, "timestamp")) < before) entries.push_back(entry);
  // Unreadable timestamps sort as the clock's epoch, behind later ones, and entries of equal time
  // keep their journal order.
  std::ranges::stable_sort(entries, std::greater<>(),
                           [](const Json& e) { return parse_time(text_of(e, "timestamp")).value_or(TimePoint()); });
  // The cut comes after the sort so that the newest entries stay. Without a usable limit it is 50:
  // 80 matches give 50, and 3 matches give 3.
  entries.resize(std::min<std::size_t>(entries.size(), unsigned_param(call, "limit").value_or(50)));
  return json_reply(200, entries);
}

Response control(Call& call) {
  const auto body = body_object(call);
  if (!body || !control_scheduler(call.state, text_of(*body, "action")))
    return error_reply(400, "action должен быть start, pause или stop");
  return json_reply(200, {{"state", call.state.store.scheduler_state}});
}

Response run(Call& call) {
  if (!run_rule_now(call.state, call.params[0])) return not_found("Правило");
  return json_reply(200, {{"started", true}});
}

constexpr Route ROUTES[] = {
    {"GET", "/api/scheduler/config", "schedules:read", get_config},
    {"PUT", "/api/scheduler/config", "scheduler:control", put_config},
    {"GET", "/api/scheduler/status", "schedules:read", status},
    {"GET", "/api/scheduler/journal", "schedules:read", journal},
    {"POST", "/api/scheduler/control", "scheduler:control", control},
    {"POST", "/api/scheduler/run/{rule_id}", "schedules:run", run},
};

}  // namespace

std::span<const Route> scheduler_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
