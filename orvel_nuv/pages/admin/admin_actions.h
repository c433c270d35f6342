#pragma once

// What the administration page's controls do: load the lists, assign roles, filter the journal.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/models/role.h"
#include "orvel_nuv/pages/admin/admin_state.h"
#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::pages::admin {

// The audit journal's filter chips in order: the action each one asks for; none for "Все" (0)
// and for an index past the last chip.
std::optional<std::string_view> journal_filter_action(std::size_t chip);

// Selects the chip and loads the journal of its action.
void filter_journal(const api::ApiClient& api, const JournalTab& tab, std::size_t chip);

// Loads the users and the roles again.
void reload_users(const api::ApiClient& api, const UsersTab& tab);

// Closes the row's role menu and gives the user the role (none takes it away); the tab is busy
// until the reloaded lists arrive, and a refusal shows in its error line.
void assign_role(const api::ApiClient& api, const UsersTab& tab, const qelt2::signal::Signal<bool>& menu_open,
                 std::string user_id, std::optional<std::string> role_id);

// The items of a user row's role menu: "(без роли)", then one per role in the list's order; a
// click assigns the item's role.
std::vector<qelt2::widgets::WidgetPtr> user_role_dropdown_items(const api::ApiClient& api, const UsersTab& tab,
                                                                const qelt2::signal::Signal<bool>& menu_open,
                                                                const std::string& user_id,
                                                                const std::vector<models::Role>& roles);

}  // namespace orvel_nuv::pages::admin
