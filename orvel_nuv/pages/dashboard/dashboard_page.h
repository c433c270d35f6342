#pragma once

// The dashboard: summary cards, the traffic card, the devices by resource kind and the events
// area, all derived from the app's data signals.

#include <memory>

#include "qelt2/widget/widget.h"

namespace orvel_nuv::pages::dashboard {

// Takes the contexts; built afresh on every visit.
std::unique_ptr<qelt2::widget::Widget> dashboard_page();

}  // namespace orvel_nuv::pages::dashboard
