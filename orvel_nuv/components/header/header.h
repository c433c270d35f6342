#pragma once

#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::components::header {

// The bar at the top of the application frame.
qelt2::widgets::WidgetPtr app_header();

}  // namespace orvel_nuv::components::header
