/*
 * Calls the navigation operations on a fresh test context and checks the page, tab, selection and
 * history they leave behind. No window or server is involved: the signals are set directly and
 * read back at once. Device ids come from small numbers, so an expected entry can be recognised by
 * its number.
 */
#include "orvel_nuv/context/navigation.h"

#include <gtest/gtest.h>

#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/models/testing/device_fixture.h"

namespace orvel_nuv::context {
namespace {

using models::testing::device_id;

std::vector<std::string> pages_of(const AppCtx& ctx) {
  std::vector<std::string> pages;
  for (const auto& entry : ctx.history.get_untracked()) pages.push_back(entry.page);
  return pages;
}

TEST(Navigation, NavigateShowsThePageClearsTheSelectionAndMergesARepeat) {
  AppCtx ctx = testing::test_app_ctx();
  // A selection to begin with, so that the empty one below proves the clearing.
  ctx.selected_device.set(device_id(1));
  navigate(ctx, "devices", 2);
  EXPECT_EQ(ctx.current_page.get_untracked(), "devices");
  EXPECT_EQ(ctx.current_tab.get_untracked(), 2u);
  EXPECT_EQ(ctx.router->lock()->current(), "devices");
  EXPECT_EQ(ctx.selected_device.get_untracked(), std::nullopt);
  // Repeats the last entry and is merged. The third visit to the devices page is recorded, because
  // the dashboard lies between: four calls leave three entries.
  navigate(ctx, "devices", 2);
  navigate(ctx, "dashboard", 0);
  navigate(ctx, "devices", 2);
  EXPECT_EQ(pages_of(ctx), (std::vector<std::string>{"devices", "dashboard", "devices"}));
  const HistoryEntry last = ctx.history.get_untracked().back();
  EXPECT_EQ(last.label, i18n::translate("page.devices", i18n::Language::Ru));
  EXPECT_EQ(last.icon, "\uE1B1");
}

TEST(Navigation, HistoryKeepsTheNewestThirtyEntries) {
  AppCtx ctx = testing::test_app_ctx();
  // The ids 0 to 30 differ, so none of the 31 entries merges although the page is the same. One
  // too many for the limit, they lose id 0, and the front is then id 1.
  for (std::uint32_t n = 0; n < 31; ++n) push_history(ctx, HistoryEntry{"devices", "", "", 2, device_id(n)});
  const auto history = ctx.history.get_untracked();
  ASSERT_EQ(history.size(), HISTORY_LIMIT);
  EXPECT_EQ(history.front().selected, device_id(1));
  EXPECT_EQ(history.back().selected, device_id(30));
}

TEST(Navigation, OpenDeviceRecordsKnownDevicesOnceAndAlwaysSelects) {
  AppCtx ctx = testing::test_app_ctx();
  // The device number from this metadata ends up in the history label as "#17"; the second device
  // has none, and its label is the bare name.
  auto a = models::testing::client_device("Узел 1", "", R"({"device_number": "17"})");
  a.id = device_id(1);
  auto b = models::testing::client_device("Узел 2");
  b.id = device_id(2);
  ctx.devices.set(std::make_shared<const std::vector<models::Device>>(std::vector{a, b}));
  open_device(ctx, a.id);
  open_device(ctx, a.id);
  open_device(ctx, b.id);
  // Not in the device list: the history stays at two entries, but the selection still moves to
  // this id.
  open_device(ctx, device_id(9));
  const auto history = ctx.history.get_untracked();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].label, "Узел 1 #17");
  EXPECT_EQ(history[1].label, "Узел 2");
  EXPECT_EQ(ctx.selected_device.get_untracked(), device_id(9));
  // Opening a device does not change the page, so the context is still on the page it started
  // with.
  EXPECT_EQ(ctx.current_page.get_untracked(), "dashboard");
}

TEST(Navigation, HistoryEntryRestoresOnlyTheSelectionOfItsOwnPage) {
  struct Case {
    const char* page;
    std::optional<json::Uuid> device;
    std::optional<json::Uuid> facility;
  };
  // The same entry id is restored as a device, as a facility or not at all, depending on the page
  // alone.
  for (const Case& c : {Case{"devices", device_id(5), std::nullopt}, Case{"facilities", std::nullopt, device_id(5)},
                        Case{"readings", std::nullopt, std::nullopt}}) {
    AppCtx ctx = testing::test_app_ctx();
    // Both selections start with other ids, so a leftover 7 or 8 would show that the restoring had
    // skipped one of them.
    ctx.selected_device.set(device_id(7));
    ctx.selected_facility.set(device_id(8));
    go_to_history_entry(ctx, HistoryEntry{c.page, "", "", 1, device_id(5)});
    EXPECT_EQ(ctx.current_page.get_untracked(), c.page);
    EXPECT_EQ(ctx.selected_device.get_untracked(), c.device) << c.page;
    EXPECT_EQ(ctx.selected_facility.get_untracked(), c.facility) << c.page;
    // Going to an entry records nothing, not even in an empty history.
    EXPECT_EQ(ctx.history.get_untracked().size(), 0u);
  }
}

TEST(Navigation, ReadingsForADeviceAreLabelledWithTheButtonTextAndTheName) {
  AppCtx ctx = testing::test_app_ctx();
  // Set to show that opening the readings leaves the facility selection in place.
  ctx.selected_facility.set(device_id(8));
  open_readings_for_device(ctx, device_id(3), "Котельная");
  const auto history = ctx.history.get_untracked();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].label, std::string(i18n::translate("btn.readings", i18n::Language::Ru)) + " — Котельная");
  EXPECT_EQ(history[0].tab, 3u);
  EXPECT_EQ(ctx.current_page.get_untracked(), "readings");
  EXPECT_EQ(ctx.selected_device.get_untracked(), device_id(3));
  EXPECT_EQ(ctx.selected_facility.get_untracked(), device_id(8));
}

TEST(Navigation, TitlesAndIconsOfKnownAndOtherPages) {
  // A known page without a title and an unknown page both fall back to the id itself.
  EXPECT_EQ(page_title("admin", i18n::Language::En), "admin");
  EXPECT_EQ(page_title("nowhere", i18n::Language::En), "nowhere");
  EXPECT_EQ(page_title("settings", i18n::Language::En), i18n::translate("page.settings", i18n::Language::En));
  EXPECT_EQ(page_icon("settings"), "\uE8B8");
  // This page has two glyphs: the history gets the general one, the same as for an unknown page,
  // while the rail has its own.
  EXPECT_EQ(page_icon("admin"), "\uE88E") << "not the rail's";
  EXPECT_EQ(page_info(PageId::Admin).rail_icon, "\uEA67");
  EXPECT_EQ(page_icon("nowhere"), "\uE88E");
}

TEST(Navigation, OpenSettingsRecordsThePageAndItOpensOnTheTabOnce) {
  // The administration entry can shift the settings page's place in the sidebar, so the tab is
  // checked with and without it.
  for (const bool admin : {false, true}) {
    AppCtx ctx = testing::test_app_ctx();
    open_settings(ctx, SettingsTab::Servers, admin);
    EXPECT_EQ(ctx.current_page.get_untracked(), "settings");
    EXPECT_EQ(ctx.current_tab.get_untracked(), sidebar_index(PageId::Settings, admin));
    EXPECT_EQ(pages_of(ctx), std::vector<std::string>{"settings"});
    // The first call takes the requested tab and resets it, which is why the same call gives the
    // general tab next.
    EXPECT_EQ(take_settings_tab(ctx), SettingsTab::Servers);
    EXPECT_EQ(take_settings_tab(ctx), SettingsTab::General) << "a later opening starts on the general tab";
  }
}

}  // namespace
}  // namespace orvel_nuv::context
