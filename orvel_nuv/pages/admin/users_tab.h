#pragma once

// The users tab: the server's users with their roles, a refresh, and for a manager a role
// menu per user. Each build loads the lists afresh.

#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::pages::admin {

// Needs the sign-in context.
qelt2::widgets::WidgetPtr users_tab();

}  // namespace orvel_nuv::pages::admin
