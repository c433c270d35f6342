#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/event_log.h"
#include "orvel_nuv/models/role.h"
#include "orvel_nuv/models/users.h"
#include "qelt2/core/move_only_function.h"

namespace orvel_nuv::api {

// Each present member becomes one query pair, in this order.
struct EventLogQuery {
  std::optional<std::string> username{};
  std::optional<std::string> action{};
  std::optional<std::string> entity_type{};
  std::optional<std::string> actions{};
  std::optional<std::int64_t> limit{};
  std::optional<std::uint64_t> offset{};
};

// "/api/event-logs" and the present pairs, form-encoded.
std::string event_logs_path(const EventLogQuery& query);

ApiResult<models::UserListResponse> get_users(const ApiClient& client);
ApiResult<std::vector<models::Role>> get_roles(const ApiClient& client);
ApiResult<models::UserSummary> assign_role(const ApiClient& client, const std::string& user_id,
                                           std::optional<std::string> role_id);
ApiResult<std::vector<models::EventLog>> get_event_logs(const ApiClient& client, const EventLogQuery& query);

// The users tab's lists, loaded one call after the other.
struct UsersAndRoles {
  ApiResult<models::UserListResponse> users;
  ApiResult<std::vector<models::Role>> roles;
};

// The query of the journal tab: the chosen action, if any, and at most 200 entries.
EventLogQuery journal_tab_query(std::optional<models::JournalAction> action);

template <typename T>
using ResultHandler = qelt2::MoveOnlyFunction<void(ApiResult<T>)>;

void load_users_task(ApiClient client, qelt2::MoveOnlyFunction<void(UsersAndRoles)> on_done);
void load_roles_task(ApiClient client, ResultHandler<std::vector<models::Role>> on_done);
void load_event_logs_task(ApiClient client, std::optional<models::JournalAction> action,
                          ResultHandler<std::vector<models::EventLog>> on_done);

// Assigns the role, then reloads both lists; the handler gets the refusal too, so that the tab
// tells the user instead of leaving the reloaded list to say it.
void assign_role_task(ApiClient client, std::string user_id, std::optional<std::string> role_id,
                      qelt2::MoveOnlyFunction<void(std::optional<ApiError>, UsersAndRoles)> on_done);

}  // namespace orvel_nuv::api
