#include "orvel_nuv/pages/settings/settings_page.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/context/navigation.h"

namespace orvel_nuv::pages::settings {
namespace {

struct OpenPage {
  components::testing::FrameHarness f;
  std::unique_ptr<qelt2::widget::Widget> page;

  explicit OpenPage(config::Settings settings = {}) {
    f.app = context::testing::test_app_ctx(settings);
    f.app.logo_variant.set(settings.logo_variant);
    qelt2::provide_context(f.app);
    page = settings_page();
    f.h.mount(*page);
    f.h.frame();
  }
  void click(std::string_view type, float x_share) {
    const auto id = f.h.find(type);
    ASSERT_TRUE(id) << type;
    const auto box = f.h.tree.element(*id)->bounds();
    f.h.press(box.x + box.width * x_share, box.y + box.height / 2);
    f.h.release(box.x + box.width * x_share, box.y + box.height / 2);
    f.h.frame();
  }
  config::Settings saved() { return f.app.settings->snapshot(); }
};

TEST(SettingsPage, TheGeneralTabShowsTheActiveServerAndSavesEachChoiceAtOnce) {
  config::Settings settings;
  settings.servers = {{"s1", "Main", "http://10.1.1.1:20070", {}, std::nullopt}};
  settings.active_server_id = "s1";
  settings.logo_variant = "Orvel";
  OpenPage p(settings);
  EXPECT_TRUE(p.f.shows_text("http://10.1.1.1:20070"));
  EXPECT_TRUE(p.f.shows_text("Вступит в силу после перезапуска")) << "the choices that apply at the next start say so";

  // "Orvel" with a capital is not the orvel logo: the picker starts on "Ubo".
  p.click("SegmentedButton", 0.75f);
  EXPECT_EQ(p.saved().logo_variant, "orvel");
  EXPECT_EQ(p.f.app.logo_variant.get_untracked(), "orvel");

  p.click("Toggle", 0.5f);
  EXPECT_FALSE(p.saved().minimize_to_tray);
}

TEST(SettingsPage, OpensOnTheTabItWasAskedForOnceAndOnTheGeneralTabAfterwards) {
  OpenPage general;
  context::open_settings(general.f.app, context::SettingsTab::Servers, false);
  const auto servers_page = settings_page();
  components::testing::FrameHarness servers;
  servers.h.mount(*servers_page);
  servers.h.frame();
  EXPECT_TRUE(servers.shows_text("Добавить сервер"));

  OpenPage again;
  EXPECT_TRUE(again.f.shows_text("Подключение к серверу"));
  EXPECT_FALSE(again.f.shows_text("Добавить сервер"));

  // Asked again while the page is shown.
  context::open_settings(again.f.app, context::SettingsTab::Servers, false);
  again.f.h.frame();
  again.f.h.frame();
  EXPECT_TRUE(again.f.shows_text("Добавить сервер"));
  EXPECT_EQ(context::take_settings_tab(again.f.app), context::SettingsTab::General) << "taken by the open page";
}

TEST(SettingsPage, ATabPastTheLastShowsTheAboutBlock) {
  components::testing::FrameHarness f;
  const auto body = settings_tab_body(7, i18n::Language::En);
  f.h.mount(*body);
  f.h.frame();
  EXPECT_TRUE(f.shows_text("0.1.1"));
  EXPECT_TRUE(f.shows_text("About"));
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
