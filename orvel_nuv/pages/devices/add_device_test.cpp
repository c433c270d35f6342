/*
 * Covers the add-device logic without its widgets: reading the texts, listing a new device at
 * once, and taking it back after a refusal. The submission tests talk to a fake server, so they
 * wait for the request or drain the UI queue before checking what happens later. What
 * submit_add_device does itself is checked right after the call.
 */
#include "orvel_nuv/pages/devices/add_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "qelt2/async_runtime/ui_thread.h"

namespace orvel_nuv::pages::devices {
namespace {

using tests::fake_server::Fault;

// A leading plus is accepted, so "+502" is 502 and "+255" is 255. A minus, trailing letters, a
// lone plus, an empty text or a number past the type's range gives the default. Each row pairs a
// port with an unrelated Modbus text.
TEST(AddDevice, NumbersThatDoNotReadTakeTheDefaults) {
  const struct {
    std::string port;
    std::string modbus;
    std::uint16_t want_port;
    std::uint8_t want_modbus;
  } table[] = {
      {"+502", "0", 502, 0},  {"-1", "256", 9999, 1}, {"65536", "+255", 9999, 255},
      {"50a", " 1", 9999, 1}, {"", "", 9999, 1},      {"+", "+", 9999, 1},
  };
  for (const auto& c : table) {
    AddDeviceTexts texts;
    texts.name = "M";
    texts.port = c.port;
    texts.modbus_address = c.modbus;
    const models::Device d = device_from_texts(texts, {}, {});
    EXPECT_EQ(std::get<models::ClientConnection>(d.connection).port, c.want_port) << c.port;
    EXPECT_EQ(d.modbus_address, c.want_modbus) << c.modbus;
  }
}

TEST(AddDevice, TheTextsMakeAnEnabledDeviceWithNoneForEmptyOptionalTexts) {
  AddDeviceTexts texts;
  texts.name = " Счётчик ";
  // The code "gas" comes out as Automation, as the check below expects.
  texts.resource = "gas";
  texts.host = "";
  texts.serial_number = "SN-1";
  const models::Device d = device_from_texts(texts, {}, {});
  // The outer spaces survive, because the name is stored as typed.
  EXPECT_EQ(d.name, " Счётчик ");
  EXPECT_EQ(d.resource_type, models::ResourceType::Automation);
  EXPECT_EQ(std::get<models::ClientConnection>(d.connection).host, "");
  EXPECT_EQ(d.serial_number, "SN-1");
  EXPECT_EQ(d.location, std::nullopt);
  EXPECT_TRUE(d.enabled);
  // The last blank includes a no-break space, so trimming has to know Unicode white space and not
  // just ASCII.
  for (const char* blank : {"", " ", "\t \u00A0"}) EXPECT_FALSE(names_a_device(blank)) << blank;
  EXPECT_TRUE(names_a_device(" a "));
}

// A signed-in client with the window open, the state from which a user presses create. The UI
// thread is recorded first, before a submission can start work that reports back to it.
struct Submission {
  Submission() {
    qelt2::async_runtime::record_ui_thread();
    server.sign_in();
    app.show_add_device.set(true);
  }
  std::size_t listed() const { return app.devices.get_untracked()->size(); }
  api::testing::ServerFixture server;
  context::AppCtx app = context::testing::test_app_ctx();
  AddDeviceFields fields = AddDeviceFields::create();
};

TEST(AddDevice, ASubmissionListsTheDeviceClosesTheWindowAndPostsIt) {
  Submission s;
  const std::size_t before = s.listed();
  // Spaces alone count as no name: nothing is listed and the window stays open.
  s.fields.name.set("   ");
  submit_add_device(s.fields, s.app, s.server.client);
  EXPECT_EQ(s.listed(), before);
  EXPECT_TRUE(s.app.show_add_device.get_untracked());

  s.fields.name.set("Новый");
  s.fields.serial_number.set("SN-9");
  s.fields.port.set("7000");
  submit_add_device(s.fields, s.app, s.server.client);
  EXPECT_EQ(s.listed(), before + 1);
  EXPECT_FALSE(s.app.show_add_device.get_untracked());
  EXPECT_EQ(s.fields.texts().name, "");
  EXPECT_EQ(s.fields.texts().serial_number, "");
  // The port stays as typed, unlike the name and serial number, ready for the next device.
  EXPECT_EQ(s.fields.texts().port, "7000");
  // The request is sent by a task, so the test waits for it to arrive.
  const auto post =
      s.server.server.wait_for_request([](const auto& r) { return r.method == "POST" && r.path == "/api/devices"; });
  ASSERT_TRUE(post);
  EXPECT_NE(post->body.find("\"name\":\"Новый\""), std::string::npos) << post->body;
  // A second click finds the name emptied and sends nothing.
  submit_add_device(s.fields, s.app, s.server.client);
  EXPECT_EQ(s.listed(), before + 1);
}

// A viewer lacks `devices:create`: the refusal is told in the user's language.
TEST(AddDevice, ADeviceTheServerRefusesLeavesTheListAndTheNoticeSaysWhichRightIsMissing) {
  Submission s;
  // Signs in again over the fixture's first sign-in, now with a role that may not create devices.
  s.server.sign_in("viewer");
  s.app.language.set(i18n::Language::Kz);
  const std::size_t before = s.listed();
  s.fields.name.set("Дубль");
  submit_add_device(s.fields, s.app, s.server.client);
  // Holds before the queue is drained: the device is listed without waiting for the server's
  // answer.
  EXPECT_EQ(s.listed(), before + 1);
  // The refusal arrives through the UI queue, so the list is compared again only once the notice
  // is there.
  ASSERT_TRUE(api::testing::drain_until([&] { return s.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(s.listed(), before);
  const context::Notice notice = *s.app.notice.get_untracked();
  EXPECT_EQ(notice.text_key, "failure.device_create");
  EXPECT_EQ(context::notice_reason(notice, s.app.language.get_untracked()), "құқық жеткіліксіз (devices:create)");
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
