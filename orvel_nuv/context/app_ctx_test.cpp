/*
 * Checks what a new context holds: the theme and language derived from the settings, the starting
 * page and empty lists, the account of the active server, and the addresses given for the map
 * services. The contexts come from a shared fixture, and signals are read with get_untracked
 * because no reactive scope is involved. Only the map test needs a server, a local fake that
 * records its requests.
 */
#include "orvel_nuv/context/app_ctx.h"

#include <gtest/gtest.h>

#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "tests/fake_server/fake_server.h"

namespace orvel_nuv::context {
namespace {

// Without custom_base the custom theme stays unset, even when the theme text is "custom".
config::Settings settings_with(std::string theme, std::string language, const char* custom_base = nullptr) {
  config::Settings settings;
  settings.theme = std::move(theme);
  settings.language = std::move(language);
  if (custom_base) settings.custom_theme = config::CustomTheme{custom_base, {}};
  return settings;
}

using testing::test_app_ctx;

TEST(AppCtx, ThemeAndLanguageComeFromTheExactSettingTextsAndACustomThemeFromItsBase) {
  struct Case {
    const char* theme;
    const char* language;
    bool dark;
    i18n::Language lang;
    const char* custom_base = nullptr;
  };
  // The texts are matched exactly, not by ignoring case: "Light" is not "light" and so counts as
  // dark, and "EN" is accepted while "En" falls back to Russian, as does the unknown "kaz". A
  // "custom" theme follows its base, and is dark when no custom theme is saved.
  for (const Case& c : {Case{"light", "en", false, i18n::Language::En}, Case{"Light", "EN", true, i18n::Language::En},
                        Case{"dark", "En", true, i18n::Language::Ru}, Case{"custom", "KZ", true, i18n::Language::Kz},
                        Case{"light", "kaz", false, i18n::Language::Ru},
                        Case{"custom", "ru", false, i18n::Language::Ru, "light"},
                        Case{"custom", "ru", true, i18n::Language::Ru, "dark"}}) {
    AppCtx ctx = test_app_ctx(settings_with(c.theme, c.language, c.custom_base));
    EXPECT_EQ(ctx.is_dark.get_untracked(), c.dark) << c.theme;
    EXPECT_EQ(ctx.language.get_untracked(), c.lang) << c.language;
  }
}

TEST(AppCtx, StartsOnTheDashboardWithEmptyListsAndTheStoredChoices) {
  config::Settings settings;
  settings.ui_state.search_query = "ТЭЦ";
  settings.ui_state.devices_view_mode = 1;
  AppCtx ctx = test_app_ctx(settings);
  EXPECT_EQ(ctx.current_page.get_untracked(), "dashboard");
  // The page is held twice, in current_page and in the router, and the two must agree at the
  // start.
  EXPECT_EQ(ctx.router->lock()->current(), "dashboard");
  EXPECT_TRUE(ctx.devices.get_untracked()->empty());
  EXPECT_TRUE(ctx.facilities.get_untracked()->empty());
  EXPECT_EQ(ctx.server_status.get_untracked(), ConnectionStatus::Checking);
  EXPECT_FALSE(ctx.background_failure.get_untracked());
  EXPECT_EQ(ctx.scheduler_state.get_untracked(), models::SchedulerState::Stopped);
  EXPECT_EQ(ctx.scheduler_config.get_untracked().max_concurrent_connections, 5u);
  // A zero id would mean that the new id did not parse and the fallback was taken.
  EXPECT_NE(ctx.scheduler_config.get_untracked().id, json::Uuid{});
  EXPECT_EQ(ctx.search_query.get_untracked(), "ТЭЦ");
  EXPECT_EQ(ctx.devices_view_mode.get_untracked(), 1u);
  EXPECT_EQ(ctx.device_filters.get_untracked(), config::DeviceFilters{});
}

TEST(AppCtx, ActiveAccountIsThatOfTheActiveSavedServer) {
  config::Settings settings;
  settings.servers = {config::SavedServer{.id = "a", .name = "", .url = "", .accounts = {}, .active_account_id = "acc-a"},
                      config::SavedServer{.id = "b", .name = "", .url = "", .accounts = {}, .active_account_id = "acc-b"}};
  // Picks the second server, so that a lookup which just took the first would fail.
  settings.active_server_id = "b";
  EXPECT_EQ(active_account_of(settings), "acc-b");
  // An id that no saved server has, as opposed to no id at all below.
  settings.active_server_id = "gone";
  EXPECT_EQ(active_account_of(settings), std::nullopt);
  settings.active_server_id.reset();
  EXPECT_EQ(active_account_of(settings), std::nullopt);
}

TEST(AppCtx, TheMapServicesAskTheGivenServers) {
  tests::fake_server::FakeServer server;
  ASSERT_TRUE(server.start());
  const AppCtx ctx = test_app_ctx({}, MapServices{.tile_url_template = server.base_url() + "/tiles/{z}/{x}/{y}.png",
                                                  .geocoder_url = server.base_url()});
  // The arguments are x, y and zoom, while the template puts the zoom first: 3, 5, 4 becomes
  // 4/3/5.
  EXPECT_EQ(ctx.tile_provider.tile_url(3, 5, 4), server.base_url() + "/tiles/4/3/5.png");
  ASSERT_TRUE(ctx.geocoder);
  EXPECT_EQ(ctx.geocoder->geocode("Алматы, ул. Абая, 10"), (api::GeoPoint{43.2389, 76.8897}));
  // Must stop the test here, since back() on an empty list is undefined.
  ASSERT_FALSE(server.requests().empty());
  EXPECT_EQ(server.requests().back().path, "/search");
}

}  // namespace
}  // namespace orvel_nuv::context
