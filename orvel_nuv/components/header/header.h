#pragma once

#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::components::header {

// The bar at the top of the application frame: the breadcrumb with its history menu, then the
// search field, the account chip and menu, the language, full-screen and theme controls. Looks up `AppCtx` and
// `AuthCtx`; reads no signal itself, so a change rebuilds only the child that read it. Every
// build makes fresh menu signals, so all menus start closed.
qelt2::widgets::WidgetPtr app_header();

}  // namespace orvel_nuv::components::header
