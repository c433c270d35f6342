#pragma once

// The audit journal: the server's newest entries of user actions, narrowed by action with a row
// of chips. Each chip asks the server again.

#include <array>
#include <string_view>

#include "orvel_nuv/models/event_log.h"
#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::pages::admin {

// The chips' labels in order; chip 0 shows every action.
inline constexpr std::array<std::string_view, 10> JOURNAL_FILTERS{
    "Все", "Login", "LoginFailed", "AccessDenied", "Create", "Update", "Delete", "RuleStart", "RuleStop", "RoleAssign"};

struct ActionLook {
  std::string_view glyph;
  std::string_view text_class;
};
ActionLook action_look(models::JournalAction action);

// "<entity type>: <name>", the id where the entry has no name.
std::string journal_entity_text(const models::EventLog& entry);

// Needs the sign-in context; each build starts on "Все" with a fresh load.
qelt2::widgets::WidgetPtr journal_tab();

}  // namespace orvel_nuv::pages::admin
