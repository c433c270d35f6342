#include "orvel_nuv/pages/dashboard/dashboard_actions.h"

#include "orvel_nuv/context/navigation.h"

namespace orvel_nuv::pages::dashboard {

void open_device_from_traffic(const context::AppCtx& app, const json::Uuid& device) {
  // Navigating clears the selection, so the device is chosen after it.
  context::navigate(app, "devices", 2);
  app.selected_device.set_anywhere(device);
}

}  // namespace orvel_nuv::pages::dashboard
