/*
 * Checks that opening a device from a traffic row switches page and tab and leaves that device
 * selected.
 */
#include "orvel_nuv/pages/dashboard/dashboard_actions.h"

#include <gtest/gtest.h>

#include "orvel_nuv/context/testing/app_ctx_fixture.h"

namespace orvel_nuv::pages::dashboard {
namespace {

TEST(DashboardActions, ATrafficRowOpensTheDevicesPageWithItsDeviceSelected) {
  const context::AppCtx app = context::testing::test_app_ctx();
  const json::Uuid device = json::Uuid::parse("00000000-0000-4000-8000-000000000002").value();
  // Another device is selected first, so the last check fails if the old selection is kept or
  // merely cleared.
  app.selected_device.set(json::Uuid::parse("00000000-0000-4000-8000-000000000001").value());
  open_device_from_traffic(app, device);
  EXPECT_EQ(app.current_page.get_untracked(), "devices");
  EXPECT_EQ(app.current_tab.get_untracked(), 2u);
  EXPECT_EQ(app.selected_device.get_untracked(), device);
}

}  // namespace
}  // namespace orvel_nuv::pages::dashboard
