#pragma once

// The dashboard: summary cards, the traffic card, the devices by resource kind and the events
// area, all derived from the app's data signals.

#include "qelt2/widgets/containers/padding.h"

namespace orvel_nuv::pages::dashboard {

// Takes the contexts; built afresh on every visit.
qelt2::widgets::containers::Padding dashboard_page();

}  // namespace orvel_nuv::pages::dashboard
