/*
 * Answers the administration requests: listing users and roles, giving a user a role, and reading
 * the event log. Handlers work directly on the store in the server's state, so a changed role
 * shows in the next listing. The route table at the end ties each handler to its method, path and
 * required permission.
 */
#include <algorithm>

#include "tests/fake_server/audit.h"
#include "tests/fake_server/handlers/params.h"
#include "tests/fake_server/handlers/routes.h"
#include "tests/fake_server/replies.h"
#include "tests/fake_server/server_state.h"

namespace tests::fake_server::handlers {

namespace {

// Users are copied out by this list and not whole, so stored fields such as the password hash stay
// out of replies.
constexpr std::string_view SUMMARY_KEYS[] = {"id",         "username", "display_name", "created_at",
                                             "updated_at", "role_id",  "role_name"};

Json user_summary(const Json& user) {
  Json summary = Json::object();
  // A key the user lacks is sent as null, so a summary has the same keys for each user.
  for (std::string_view key : SUMMARY_KEYS) summary[key] = user.value(key, Json());
  return summary;
}

Response users(Call& call) {
  Json list = Json::array();
  for (const Json& user : call.state.store.users) list.push_back(user_summary(user));
  return json_reply(200, {{"users", list}, {"total", list.size()}});
}

Response roles(Call& call) { return json_reply(200, call.state.store.roles); }

Response assign_role(Call& call) {
  Store& store = call.state.store;
  // Points into the store, so the writes below change the stored user. They come after all the
  // checks, and a refused request leaves the user as it was.
  Json* user = find_by_id(store.users, call.params[0]);
  if (!user) return not_found("Пользователь");
  const auto body = body_object(call);
  if (!body || !body->contains("role_id") || !((*body)["role_id"].is_string() || (*body)["role_id"].is_null()))
    return error_reply(400, "нужно поле role_id (текст или null)");
  const Json& role_id = (*body)["role_id"];
  // A null role_id is a valid request that takes the role away: `role` stays null and role_name
  // becomes null too. An id in text form must name an existing role.
  const Json* role = role_id.is_string() ? find_by_id(store.roles, role_id.get<std::string>()) : nullptr;
  if (role_id.is_string() && !role) return not_found("Роль");
  (*user)["role_id"] = role_id;
  (*user)["role_name"] = role ? (*role)["name"] : Json();
  (*user)["updated_at"] = format_time(now());
  audit(store, call.user, "role_assign", "user", text_of(*user, "id"), text_of(*user, "username"));
  return json_reply(200, user_summary(*user));
}

// Newest first, narrowed by the query's user name, action(s) and entity type, then paged.
Response event_logs(Call& call) {
  const auto username = call.query.get("username");
  const auto action = call.query.get("action");
  const auto actions = call.query.get("actions");
  const auto entity_type = call.query.get("entity_type");
  // Commas around both sides make whole names match: in ",login,logout," the search for ",login,"
  // succeeds, while ",log," is not found.
  const auto in_list = [](const std::string& list, const std::string& item) {
    return ("," + list + ",").find("," + item + ",") != std::string::npos;
  };
  Records out;
  for (const Json& entry : call.state.store.event_logs)
    if ((!username || text_of(entry, "username") == *username) && (!action || text_of(entry, "action") == *action) &&
        (!actions || in_list(*actions, text_of(entry, "action"))) &&
        (!entity_type || text_of(entry, "entity_type") == *entity_type))
      out.push_back(entry);
  // Timestamps are compared as text, which gives time order as long as they share one format.
  // Entries with equal timestamps keep their stored order.
  std::ranges::stable_sort(out, std::greater<>(), [](const Json& e) { return text_of(e, "timestamp"); });
  // The offset is cut to the number of entries first, so the subtraction below cannot wrap. With
  // 30 entries, offset 20 leaves a limit of 10, and offset 50 becomes 30 and gives an empty page.
  const std::size_t offset = std::min<std::size_t>(unsigned_param(call, "offset").value_or(0), out.size());
  const std::size_t limit = std::min<std::size_t>(unsigned_param(call, "limit").value_or(100), out.size() - offset);
  return json_reply(200, Records(out.begin() + static_cast<std::ptrdiff_t>(offset),
                                 out.begin() + static_cast<std::ptrdiff_t>(offset + limit)));
}

constexpr Route ROUTES[] = {
    {"GET", "/api/users", "users:read", users},
    {"PUT", "/api/users/{id}/role", "users:manage", assign_role},
    {"GET", "/api/roles", "roles:read", roles},
    {"GET", "/api/event-logs", "journal:read", event_logs},
};

}  // namespace

std::span<const Route> admin_routes() { return ROUTES; }

}  // namespace tests::fake_server::handlers
