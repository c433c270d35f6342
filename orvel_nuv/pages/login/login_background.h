#pragma once

#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::pages::login {

// The layer shown while nobody is signed in.
qelt2::widgets::WidgetPtr login_background();

}  // namespace orvel_nuv::pages::login
