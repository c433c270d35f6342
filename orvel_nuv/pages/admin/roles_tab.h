#pragma once

// The roles tab: the server's roles as cards with their permissions. It only shows them.

#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::pages::admin {

// Needs the sign-in context; each build asks for the roles once.
qelt2::widgets::WidgetPtr roles_tab();

}  // namespace orvel_nuv::pages::admin
