/*
 * Mounts the section of one driver against a fake server and checks what a refused switch leaves
 * behind and which driver type fetches the configuration for the editor. The helper struct signs
 * in, builds the section, mounts it and runs one frame, so a test starts with a laid out tree.
 * Results of requests arrive later, so the tests drain until a signal has a value before they look
 * at it.
 */
#include "orvel_nuv/pages/settings/driver_card.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"

namespace orvel_nuv::pages::settings {
namespace {

// Hides settings::Card in this namespace, so the real one is named in full below. The members are
// destroyed from last to first: the widget goes before the editor, the harness and the server it
// was built with.
struct Card {
  api::testing::ServerFixture server;
  components::testing::FrameHarness f;
  DriverEditor editor;
  std::unique_ptr<qelt2::widget::Widget> card;

  explicit Card(models::DriverInfo driver) {
    // Comes before the section is built, because building it for the automatic driver already
    // sends a request.
    server.sign_in();
    card = std::make_unique<settings::Card>(
        drivers_section(i18n::Language::Ru, driver, server.client, f.app.devices, f.app.recent_readings, editor));
    f.h.mount(*card);
    f.h.frame();
  }
  void click_toggle() {
    const auto box = f.h.tree.element(*f.h.find("Toggle"))->bounds();
    f.h.press(box.x + box.width / 2, box.y + box.height / 2);
    f.h.release(box.x + box.width / 2, box.y + box.height / 2);
    f.h.frame();
  }
};

models::DriverInfo driver(std::string type, std::uint32_t devices) {
  return {.device_type = std::move(type), .display_name = "Драйвер", .capabilities = {models::DataType::DailyArchive},
          .enabled = true, .device_count = devices};
}

TEST(DriverCard, ARefusedSwitchTurnsBackAndSaysSo) {
  Card c(driver("sks3", 0));
  EXPECT_TRUE(c.f.shows_text("Суточный"));
  EXPECT_FALSE(c.f.shows_text("0 приборов")) << "no device line without devices";
  // The refusal applies once, to the PUT that the click below causes.
  c.server.server.script("PUT", "/api/server/drivers/{type}/enabled", tests::fake_server::Fault::reply(403, "no").once());
  c.click_toggle();
  ASSERT_TRUE(api::testing::drain_until([&] { return c.f.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(c.f.app.notice.get_untracked()->text_key, "drivers.switch_failed");
  // The tree needs another frame before the switch is read again.
  c.f.h.frame();
  EXPECT_EQ(c.f.h.tree.element(*c.f.h.find("Toggle"))->accessibility()->checked, true);
  const auto sent = c.server.server.requests().back();
  EXPECT_EQ(sent.path, "/api/server/drivers/sks3/enabled");
  // The driver starts enabled, so one click asks for false, and the refusal brings the switch back
  // to true.
  EXPECT_EQ(sent.body, R"({"enabled":false})");
}

TEST(DriverCard, OnlyTheAutomaticDriverLoadsItsConfigurationIntoTheEditor) {
  Card automatic(driver("orvel_automatic", 3));
  EXPECT_TRUE(automatic.f.shows_text("3 приборов"));
  ASSERT_TRUE(api::testing::drain_until([&] { return automatic.editor.loaded.get_untracked().has_value(); }));
  EXPECT_EQ(automatic.editor.connection_url.get_untracked(), automatic.editor.loaded.get_untracked()->connection);

  Card other_case(driver("Orvel_Automatic", 0));
  EXPECT_FALSE(other_case.f.h.find("ToolButton")) << "no gear for another spelling";
  for (const auto& r : other_case.server.server.requests()) EXPECT_NE(r.path, "/api/server/orvel-config");
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
