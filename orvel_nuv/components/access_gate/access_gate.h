#pragma once

// The administration tabs open only to a user who holds the tab's read permission; anyone else
// sees a fixed view that the rights are missing. The server checks rights on its own.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "orvel_nuv/api/session.h"
#include "orvel_nuv/models/permission.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::components::access_gate {

using TabContent = std::function<qelt2::widgets::WidgetPtr()>;

// The contents of the users (0), roles (1) and journal (2) tabs, built only when allowed.
struct AdminTabs {
  TabContent users;
  TabContent roles;
  TabContent journal;
};

// The permission a tab needs; none for a value that is no tab.
std::optional<models::Permission> tab_permission(std::size_t tab);

// Reads the tab and the signed-in user of the authentication context with tracking: the builder
// of a reactive subtree.
qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> access_gate(const qelt2::signal::Signal<std::size_t>& tab,
                                                                             const AdminTabs& tabs);

// One tab label, marked while the tab is the current one.
qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> admin_tab_chip(
    std::string label, const qelt2::signal::Signal<std::size_t>& tab, std::size_t value);

}  // namespace orvel_nuv::components::access_gate
