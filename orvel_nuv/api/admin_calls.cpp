/*
 * Builds the admin REST requests and runs them for the users and journal tabs. The plain calls
 * block and return an ApiResult, while the task functions run the same calls in the background and
 * pass the outcome to a move-only handler. Tasks capture their own copy of the client, so nothing
 * in them refers to the caller's object.
 */
#include "orvel_nuv/api/admin_calls.h"

#include <fmt/format.h>

#include "orvel_nuv/api/call_task.h"
#include "qelt2/net/url.h"

namespace orvel_nuv::api {

namespace {

// The separator depends on what has been written so far: the first present pair gets "?", later
// ones "&". With action unset and limit 200, the result is "?limit=200". A value that is present
// but empty still yields a pair, "username=". Only the value is percent-encoded, so keys must
// already be fit for a URL.
template <typename T>
void append_pair(std::string& query, std::string_view key, const std::optional<T>& value) {
  if (!value) return;
  query += query.empty() ? "?" : "&";
  query += fmt::format("{}={}", key, qelt2::net::percent_encode(fmt::format("{}", *value)));
}

UsersAndRoles load_users_and_roles(const ApiClient& client) {
  // Roles are requested even when the users call failed, so each list carries its own outcome.
  auto users = get_users(client);
  return {std::move(users), get_roles(client)};
}

}  // namespace

std::string event_logs_path(const EventLogQuery& query) {
  std::string pairs;
  append_pair(pairs, "username", query.username);
  append_pair(pairs, "action", query.action);
  append_pair(pairs, "entity_type", query.entity_type);
  append_pair(pairs, "actions", query.actions);
  append_pair(pairs, "limit", query.limit);
  append_pair(pairs, "offset", query.offset);
  return "/api/event-logs" + pairs;
}

ApiResult<models::UserListResponse> get_users(const ApiClient& client) {
  return client.fetch<models::UserListResponse>({"GET", "/api/users", std::nullopt, Accept::AnySuccess});
}

ApiResult<std::vector<models::Role>> get_roles(const ApiClient& client) {
  return client.fetch<std::vector<models::Role>>({"GET", "/api/roles", std::nullopt, Accept::AnySuccess});
}

ApiResult<models::UserSummary> assign_role(const ApiClient& client, const std::string& user_id,
                                           std::optional<std::string> role_id) {
  const models::AssignRoleRequest body{std::move(role_id)};
  // The user id is passed as a path segment of its own, apart from the fixed ones. An empty
  // role_id is sent as a JSON null.
  return client.fetch<models::UserSummary>(
      {"PUT", qelt2::net::encode_path({"api", "users", user_id, "role"}), body.serialize(), Accept::AnySuccess});
}

ApiResult<std::vector<models::EventLog>> get_event_logs(const ApiClient& client, const EventLogQuery& query) {
  return client.fetch<std::vector<models::EventLog>>({"GET", event_logs_path(query), std::nullopt, Accept::AnySuccess});
}

EventLogQuery journal_tab_query(std::optional<models::JournalAction> action) {
  EventLogQuery query{.limit = 200};
  if (action) query.action = std::string(models::as_str(*action));
  return query;
}

void load_users_task(ApiClient client, qelt2::MoveOnlyFunction<void(UsersAndRoles)> on_done) {
  spawn_and_post([client] { return load_users_and_roles(client); }, std::move(on_done));
}

void load_roles_task(ApiClient client, ResultHandler<std::vector<models::Role>> on_done) {
  spawn_and_post([client] { return get_roles(client); }, std::move(on_done));
}

void load_event_logs_task(ApiClient client, std::optional<models::JournalAction> action,
                          ResultHandler<std::vector<models::EventLog>> on_done) {
  // The query is built while the closure is created, before the work is handed over.
  spawn_and_post([client, query = journal_tab_query(action)] { return get_event_logs(client, query); },
                 std::move(on_done));
}

void assign_role_task(ApiClient client, std::string user_id, std::optional<std::string> role_id,
                      qelt2::MoveOnlyFunction<void(std::optional<ApiError>, UsersAndRoles)> on_done) {
  qelt2::async_runtime::spawn_blocking(
      [client, user_id = std::move(user_id), role_id = std::move(role_id), on_done = std::move(on_done)]() mutable {
        // The assignment must finish before the lists are loaded, or they could show the old role.
        // A refusal doesn't stop the reload.
        auto assigned = assign_role(client, user_id, role_id);
        std::optional<ApiError> refusal;
        if (!assigned) refusal = std::move(assigned.error());
        qelt2::async_runtime::run_on_ui_thread(
            [refusal = std::move(refusal), lists = load_users_and_roles(client), on_done = std::move(on_done)]() mutable {
              on_done(std::move(refusal), std::move(lists));
            });
      });
}

}  // namespace orvel_nuv::api
