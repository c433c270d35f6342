/*
 * Checks the two buttons of the delete confirmation against a shared DeleteDeviceCell, first
 * without a reachable server, then with one that refuses once. The removal from the list is
 * visible as soon as confirm_delete_device returns, while the cleared selection, a restored device
 * and the notice are looked at after the UI tasks are drained. The same cell serves several clicks
 * in a test, since neither cancelling nor confirming empties its pending id.
 */
#include "orvel_nuv/pages/devices/detail/delete_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::pages::devices {
namespace {

// The ids differ in the last digit, 1 to 3, so a test can tell by id which entry is left and in
// which order.
std::vector<models::Device> three_devices() {
  std::vector<models::Device> devices(3);
  for (std::size_t i = 0; i < devices.size(); ++i)
    devices[i].id = json::Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(i + 1)).value();
  return devices;
}

TEST(DeleteDevice, ConfirmingADeviceDeletionDropsItAtOnceAndClearsTheSelection) {
  const context::AppCtx app = context::testing::test_app_ctx();
  auto devices = three_devices();
  // The list now holds ids 1, 2, 3, 2. The removal goes by id, so both copies of 2 must go and two
  // entries remain.
  devices.push_back(devices[1]);
  app.devices.set(std::make_shared<const std::vector<models::Device>>(devices));
  app.selected_device.set(devices[1].id);
  qelt2::signal::Signal<bool> open(true);
  // Nothing listens there; what a refusal puts back is the next test's.
  auto cell = std::make_shared<qelt2::Guarded<DeleteDeviceCell>>(
      DeleteDeviceCell{api::ApiClient("http://127.0.0.1:9"), devices[1].id, app.devices, app.selected_device});

  cancel_delete_device(open, cell);
  EXPECT_FALSE(open.get_untracked());
  EXPECT_EQ(app.devices.get_untracked()->size(), 4u);
  EXPECT_EQ(cell->lock()->pending, devices[1].id);

  open.set(true);
  confirm_delete_device(open, cell);
  EXPECT_FALSE(open.get_untracked());
  ASSERT_EQ(app.devices.get_untracked()->size(), 2u);
  EXPECT_EQ(app.devices.get_untracked()->at(0).id, devices[0].id);
  EXPECT_EQ(app.devices.get_untracked()->at(1).id, devices[2].id);
  // Clearing the selection is handed over as a UI task, so it is checked after the queue has run.
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(app.selected_device.get_untracked(), std::nullopt);
}

TEST(DeleteDevice, ARefusedDeviceDeletionPutsTheDeviceBackInItsPlaceAndTellsTheUser) {
  qelt2::async_runtime::record_ui_thread();
  api::testing::ServerFixture f;
  f.sign_in();
  const context::AppCtx app = context::testing::test_app_ctx();
  const auto listed = api::get_devices(f.client);
  ASSERT_TRUE(listed && listed->size() > 3);
  // Three neighbours are enough: the middle one is deleted, so a restore at either end would show
  // up as a wrong order.
  const std::vector<models::Device> devices(listed->begin(), listed->begin() + 3);
  app.devices.set(std::make_shared<const std::vector<models::Device>>(devices));
  // Once limits the 500 to the first DELETE; the second confirmation below is accepted.
  f.server.script("DELETE", "/api/devices/{id}", tests::fake_server::Fault::reply(500, "нет").once());
  qelt2::signal::Signal<bool> open(true);
  auto cell = std::make_shared<qelt2::Guarded<DeleteDeviceCell>>(
      DeleteDeviceCell{f.client, devices[1].id, app.devices, app.selected_device, app.notice});
  confirm_delete_device(open, cell);
  EXPECT_EQ(app.devices.get_untracked()->size(), 2u);
  // The refusal handler restores the list before it shows the notice, so waiting for the notice
  // also waits for the list.
  ASSERT_TRUE(api::testing::drain_until([&] { return app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(app.notice.get_untracked()->text_key, "device.delete_failed");
  EXPECT_EQ(*app.devices.get_untracked(), devices);

  // An accepted deletion stays done.
  open.set(true);
  // The first notice has to go, or the last check could not tell it from a new one.
  context::dismiss_notice(app.notice);
  confirm_delete_device(open, cell);
  // Two recorded DELETE requests are the refused one and this one.
  ASSERT_TRUE(api::testing::drain_until([&] {
    const auto requests = f.server.requests();
    return std::ranges::count(requests, std::string("DELETE"), &tests::fake_server::RecordedRequest::method) == 2;
  }));
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(app.devices.get_untracked()->size(), 2u);
  EXPECT_FALSE(app.notice.get_untracked());
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
