#pragma once

// What the dashboard's rows do when they are clicked.

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/json/uuid.h"

namespace orvel_nuv::pages::dashboard {

// Shows the device's traffic on the devices page.
void open_device_from_traffic(const context::AppCtx& app, const json::Uuid& device);

}  // namespace orvel_nuv::pages::dashboard
