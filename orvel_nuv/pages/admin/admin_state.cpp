/*
 * Writes the results of finished loads into a tab's signals. A list is replaced only by a
 * successful result, so its old contents outlive a failure.
 */
#include "orvel_nuv/pages/admin/admin_state.h"

#include <utility>

namespace orvel_nuv::pages::admin {

void role_assigned(const UsersTab& tab, api::ApiResult<models::UserListResponse> users,
                   api::ApiResult<std::vector<models::Role>> roles) {
  // The error is left untouched here, so a message about the assignment itself survives the
  // reload.
  tab.busy.set_anywhere(false);
  if (users) tab.users.set_anywhere(std::move(users->users));
  if (roles) tab.roles.set_anywhere(std::move(*roles));
}

void users_loaded(const UsersTab& tab, api::ApiResult<models::UserListResponse> users,
                  api::ApiResult<std::vector<models::Role>> roles) {
  tab.busy.set_anywhere(false);
  if (users) {
    tab.users.set_anywhere(std::move(users->users));
    tab.error.set_anywhere("");
  } else {
    tab.error.set_anywhere("users: " + users.error().to_string());
  }
  // A roles failure leaves no message: the error speaks for the users alone.
  if (roles) tab.roles.set_anywhere(std::move(*roles));
}

void apply_event_logs(const JournalTab& tab, std::size_t chip, api::ApiResult<std::vector<models::EventLog>> logs) {
  // Must come before the writes: clearing the flag for a dropped reply would end the newer load's
  // "loading" too early.
  if (tab.filter.get_untracked() != chip) return;
  tab.loading.set_anywhere(false);
  if (logs) {
    tab.entries.set_anywhere(std::move(*logs));
    tab.error.set_anywhere("");
  } else {
    tab.error.set_anywhere("event_logs: " + logs.error().to_string());
  }
}

}  // namespace orvel_nuv::pages::admin
