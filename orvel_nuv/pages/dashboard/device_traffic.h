#pragma once

// The dashboard's card of the devices' data traffic, loaded on entry and every 30 seconds
// while the dashboard is the current page.

#include <vector>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/models/device_traffic.h"
#include "qelt2/async_runtime/clock.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::dashboard {

// Takes the contexts. Its effect runs one refresh loop while "dashboard" is the current page
// and stops it when another page is shown or the card goes. The clock must outlive the loops.
qelt2::widgets::Styled<qelt2::widgets::containers::DecoratedBox> device_traffic_card(
    qelt2::async_runtime::Clock& clock = qelt2::async_runtime::runtime_clock());

// One row; a click opens the device on the devices page.
qelt2::widgets::WidgetPtr traffic_row(const context::AppCtx& app, const models::DeviceTrafficDto& traffic);

}  // namespace orvel_nuv::pages::dashboard
