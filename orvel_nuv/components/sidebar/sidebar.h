#pragma once

#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::components::sidebar {

// The navigation rail at the left of the application frame.
qelt2::widgets::WidgetPtr app_sidebar();

}  // namespace orvel_nuv::components::sidebar
