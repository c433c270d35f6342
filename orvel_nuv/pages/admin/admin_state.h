#pragma once

// The administration page's tabs: what each shows, and how the server's replies are applied to
// them on the UI thread (a call on another thread posts each write again).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/event_log.h"
#include "orvel_nuv/models/role.h"
#include "orvel_nuv/models/users.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::admin {

// The users tab's lists and state.
struct UsersTab {
  qelt2::signal::Signal<bool> busy;
  qelt2::signal::Signal<std::vector<models::UserSummary>> users;
  qelt2::signal::Signal<std::vector<models::Role>> roles;
  qelt2::signal::Signal<std::string> error;
  // Counts the loads of the lists started; only the newest one's lists are shown. Touched on
  // the UI thread only.
  std::shared_ptr<std::uint64_t> loads = std::make_shared<std::uint64_t>(0);
};

// The audit journal tab's chosen chip and what it shows.
struct JournalTab {
  qelt2::signal::Signal<std::size_t> filter;
  qelt2::signal::Signal<bool> loading;
  qelt2::signal::Signal<std::vector<models::EventLog>> entries;
  qelt2::signal::Signal<std::string> error;
};

// Busy cleared; the lists that reloaded replace the old ones, failures are dropped.
void role_assigned(const UsersTab& tab, api::ApiResult<models::UserListResponse> users,
                   api::ApiResult<std::vector<models::Role>> roles);
// Busy cleared; a users failure shows as "users: <error>" and keeps the list as it was.
void users_loaded(const UsersTab& tab, api::ApiResult<models::UserListResponse> users,
                  api::ApiResult<std::vector<models::Role>> roles);
// The reply to the load of chip `chip`: loading cleared; the entries replace the old ones and
// empty the error, or a failure shows as "event_logs: <error>" above the entries that were
// there. Once another chip is chosen the reply is dropped, as that chip's load is under way.
void apply_event_logs(const JournalTab& tab, std::size_t chip, api::ApiResult<std::vector<models::EventLog>> logs);

}  // namespace orvel_nuv::pages::admin
