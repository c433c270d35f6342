/*
 * Checks how form texts become a device record, then how a deletion behaves when it is confirmed,
 * refused and accepted. The record tests call edited_device directly with a stored device and a
 * set of edits, needing no server or UI queue. The deletion tests run the buttons on a shared cell
 * and look at the list right after the click, then drain the UI tasks to see the selection, the
 * notice and a restored device.
 */
#include "orvel_nuv/pages/devices/detail/detail_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::pages::devices {
using components::device_looks::device_type_from_code;

namespace {

// Has a serial number and a location, so that a test can see them being erased. The connection is
// passed in because its kind decides how edited_device builds the new one.
models::Device stored(models::ConnectionMode connection) {
  models::Device device;
  device.id = *json::Uuid::parse("3fcb4b70-f79a-4ffc-a71b-9592244ececa");
  device.name = "Карат";
  device.connection = std::move(connection);
  device.created_at = *json::parse_rfc3339_strict("2025-03-19T06:00:00Z");
  device.updated_at = device.created_at;
  device.serial_number = "SN-1";
  device.location = "Котельная";
  return device;
}

// Differs from the stored device in name, host, serial number and location, so a value left over
// from the stored record stands out. The spaces around the name show that it is taken as typed,
// without trimming.
DeviceEdits edits_of(std::string port, std::string modbus) {
  return {.name = " Узел ",
          .device_type_code = "vkt7",
          .resource_type_code = "heating",
          .host = "10.0.0.5",
          .port = std::move(port),
          .modbus_address = std::move(modbus),
          .serial_number = "",
          .location = "",
          .enabled = true,
          .metadata = {{"city", json::Value("Алматы")}}};
}

// Each row pairs a port text and a Modbus text with the numbers they must give. A leading plus is
// accepted, so "+8080" gives 8080; a sign alone, a minus, trailing letters and an empty text are
// not. The upper limits are those of the types: 65535 and 255 pass, whereas 70000 becomes 9999 and
// 256 becomes 1. A Modbus text of "0" is a valid number and must not turn into the fallback.
TEST(DeviceActions, PortAndModbusTextsThatDoNotReadFallBack) {
  const struct {
    std::string port;
    std::uint16_t sent_port;
    std::string modbus;
    std::uint8_t sent_modbus;
  } cases[] = {
      {"+8080", 8080, "0", 0},  {"80a", 9999, "256", 1}, {"-1", 9999, "+7", 7}, {"70000", 9999, "", 1},
      {"", 9999, "255", 255},   {"65535", 65535, "x", 1}, {"+", 9999, "1 ", 1},
  };
  const models::Device device = stored(models::ClientConnection{"10.0.0.1", 4001});
  for (const auto& c : cases) {
    const models::Device saved = edited_device(device, edits_of(c.port, c.modbus), device.updated_at);
    EXPECT_EQ(std::get<models::ClientConnection>(saved.connection).port, c.sent_port) << c.port;
    EXPECT_EQ(saved.modbus_address, c.sent_modbus) << c.modbus;
  }
}

TEST(DeviceActions, TheRecordCarriesTheEditsTheStoredCreationAndTheClickTime) {
  const models::Device device = stored(models::ClientConnection{"10.0.0.1", 4001});
  const json::DateTime now = *json::parse_rfc3339_strict("2026-12-28T10:00:00Z");
  // 4002 is neither the stored port 4001 nor the fallback 9999, so the connection check proves
  // that the text was read.
  DeviceEdits edits = edits_of("4002", "3");
  edits.device_type_code = "pulsar_m";
  edits.resource_type_code = "gas";
  const models::Device saved = edited_device(device, edits, now);
  EXPECT_EQ(saved.id, device.id);
  EXPECT_EQ(saved.name, " Узел ");
  EXPECT_EQ(saved.device_type, device_type_from_code("pulsar_m"));
  // The code "gas" gives Automation; the last check of this test shows "heating" giving Heating.
  EXPECT_EQ(saved.resource_type, models::ResourceType::Automation);
  EXPECT_EQ(saved.connection, (models::ConnectionMode{models::ClientConnection{"10.0.0.5", 4002}}));
  // The stored device had "SN-1" and a location; the empty texts must remove them rather than
  // store empty strings or keep the old values.
  EXPECT_EQ(saved.serial_number, std::nullopt);
  EXPECT_EQ(saved.location, std::nullopt);
  EXPECT_TRUE(saved.enabled);
  EXPECT_EQ(saved.created_at, device.created_at);
  EXPECT_EQ(saved.updated_at, now);
  EXPECT_EQ(saved.metadata, edits.metadata);
  EXPECT_EQ(edited_device(device, edits_of("1", "1"), now).resource_type, models::ResourceType::Heating);
}

TEST(DeviceActions, AListeningDeviceKeepsListeningOnThePortOfThePortText) {
  const models::Device device = stored(models::ServerConnection{5102});
  const models::Device saved = edited_device(device, edits_of("5200", "1"), device.updated_at);
  EXPECT_EQ(saved.connection, (models::ConnectionMode{models::ServerConnection{5200}}));
  // An empty port text gives the fallback 9999, not the stored 5102.
  EXPECT_EQ(edited_device(device, edits_of("", "1"), device.updated_at).connection,
            (models::ConnectionMode{models::ServerConnection{9999}}));
}

// The ids end in 1, 2 and 3 in list order, which lets the checks below name the survivors.
std::vector<models::Device> three_devices() {
  std::vector<models::Device> devices(3);
  for (std::size_t i = 0; i < devices.size(); ++i)
    devices[i].id = json::Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(i + 1)).value();
  return devices;
}

TEST(DeleteDevice, ConfirmingADeviceDeletionDropsItAtOnceAndClearsTheSelection) {
  const context::AppCtx app = context::testing::test_app_ctx();
  auto devices = three_devices();
  // A second entry with the id to be deleted: of 1, 2, 3, 2 just 1 and 3 may remain, because the
  // removal drops every match and not the first alone.
  devices.push_back(devices[1]);
  app.devices.set(std::make_shared<const std::vector<models::Device>>(devices));
  app.selected_device.set(devices[1].id);
  qelt2::signal::Signal<bool> open(true);
  // Nothing listens there; what a refusal puts back is the next test's.
  auto cell = std::make_shared<qelt2::Guarded<DeleteDeviceCell>>(
      DeleteDeviceCell{api::ApiClient("http://127.0.0.1:9"), devices[1].id, app.devices, app.selected_device});

  // Cancelling closes the dialog but must leave the four entries and the pending id alone; the
  // confirmation below depends on that id.
  cancel_delete_device(open);
  EXPECT_FALSE(open.get_untracked());
  EXPECT_EQ(app.devices.get_untracked()->size(), 4u);
  EXPECT_EQ(cell->lock()->pending, devices[1].id);

  open.set(true);
  confirm_delete_device(open, cell);
  EXPECT_FALSE(open.get_untracked());
  // Checked before any UI task is drained: the list must change within the click itself, without
  // waiting for the server.
  ASSERT_EQ(app.devices.get_untracked()->size(), 2u);
  EXPECT_EQ(app.devices.get_untracked()->at(0).id, devices[0].id);
  EXPECT_EQ(app.devices.get_untracked()->at(1).id, devices[2].id);
  // Runs the posted task that clears the selection.
  qelt2::async_runtime::drain_ui_tasks();
  EXPECT_EQ(app.selected_device.get_untracked(), std::nullopt);
}

// The first click meets a refusal and must be undone in full; the second, on the same cell, is
// accepted and must not be undone.
TEST(DeleteDevice, ARefusedDeviceDeletionPutsTheDeviceBackInItsPlaceAndTellsTheUser) {
  qelt2::async_runtime::record_ui_thread();
  api::testing::ServerFixture f;
  f.sign_in();
  const context::AppCtx app = context::testing::test_app_ctx();
  const auto listed = api::get_devices(f.client);
  ASSERT_TRUE(listed && listed->size() > 3);
  // The middle one of three is deleted, so its place is told apart from both the front and the end
  // of the list.
  const std::vector<models::Device> devices(listed->begin(), listed->begin() + 3);
  app.devices.set(std::make_shared<const std::vector<models::Device>>(devices));
  // Applies to a single DELETE, which leaves the second click to the server's normal answer.
  f.server.script("DELETE", "/api/devices/{id}", tests::fake_server::Fault::reply(500, "нет").once());
  qelt2::signal::Signal<bool> open(true);
  auto cell = std::make_shared<qelt2::Guarded<DeleteDeviceCell>>(
      DeleteDeviceCell{f.client, devices[1].id, app.devices, app.selected_device, app.notice});
  confirm_delete_device(open, cell);
  EXPECT_EQ(app.devices.get_untracked()->size(), 2u);
  // The notice is the last thing the refusal handler sets, so once it is there the list has been
  // restored.
  ASSERT_TRUE(api::testing::drain_until([&] { return app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(app.notice.get_untracked()->text_key, "device.delete_failed");
  // Compares whole records, so the restored device must have its old contents as well as its old
  // place.
  EXPECT_EQ(*app.devices.get_untracked(), devices);

  // An accepted deletion stays done.
  open.set(true);
  // Clears the message of the first refusal, so that the final check speaks for the second click
  // alone.
  context::dismiss_notice(app.notice);
  confirm_delete_device(open, cell);
  // An accepted deletion shows no notice to wait for, so the test waits until the server has
  // recorded the second DELETE.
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
