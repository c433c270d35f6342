/*
 * Drives the whole header through `HeaderFixture`, with key presses, clicks by class and
 * navigation calls, and checks the outcome on screen, in the context signals, in the settings in
 * memory and in the saved file. State set directly on a signal needs `f.frame()` before the tree
 * shows it. The full-screen state belongs to the application and outlives a fixture, so tests that
 * change it put it back to false. Work finished in the background is awaited by draining the UI
 * queue. The account-switch test runs against two fake servers.
 */
#include "orvel_nuv/components/header/header.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "orvel_nuv/api/live_events.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/header/account_menu.h"
#include "orvel_nuv/components/header/fullscreen_button.h"
#include "orvel_nuv/components/header/language_button.h"
#include "orvel_nuv/components/header/testing/header_fixture.h"
#include "orvel_nuv/components/header/theme_menu.h"
#include "orvel_nuv/config/testing/saved_file.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/models/testing/device_fixture.h"
#include "orvel_nuv/theme_data/theme_groups.h"
#include "qelt2/app/current_window.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/testing/wait_until.h"
#include "qelt2/widgets/navigation/breadcrumb.h"
#include "qelt2/widgets/popup/popup_menu.h"
#include "qelt2/widgets/popup/popup_panel.h"
#include "qelt2/widgets/testing/render_png.h"
#include "qelt2/zss/parser/color.h"

namespace orvel_nuv::components::header {
namespace {

using i18n::Language;
using qelt2::widgets::popup::MenuItem;
using qelt2::widgets::popup::PopupMenuElement;
using testing::HeaderFixture;

// Builds a signed-in session without a server: "operator" gets the token "token-operator" and a
// user with only the name filled in.
api::Session session_of(std::string name) {
  models::UserInfo user;
  user.username = name;
  return {"token-" + name, std::nullopt, std::move(user)};
}

// Keeps every row, including disabled ones and those with an empty id, so a position in the result
// equals the row's position in the menu.
std::vector<std::string> ids_of(const std::vector<MenuItem>& items) {
  std::vector<std::string> ids;
  for (const MenuItem& item : items) ids.push_back(item.id);
  return ids;
}

// A server with one account, which is also its chosen one: id "a" gives the name "Сервер a" and
// the account "acc-a".
config::SavedServer saved_server(std::string id, std::string url, std::string account, std::optional<std::string> token) {
  return {id, "Сервер " + id, std::move(url), {{"acc-" + id, std::move(account), std::nullopt, std::move(token)}}, "acc-" + id};
}

// The account menu is the second pop-up menu of the bar, after the history menu.
PopupMenuElement& account_menu_of(HeaderFixture& f) { return f.h.element<PopupMenuElement>("PopupMenu", 1); }
PopupMenuElement& history_menu_of(HeaderFixture& f) { return f.h.element<PopupMenuElement>("PopupMenu", 0); }
// A closed menu stays in the tree, so finding the element proves nothing; an overlay placement is
// what tells that it is open.
bool is_open(const PopupMenuElement& menu) { return menu.overlay_placement().has_value(); }

// The accessible names of the buttons Tab stops on, once round the bar.
std::vector<std::string> tab_stop_names(HeaderFixture& f) {
  std::vector<std::string> names;
  const std::optional<qelt2::NodeId> first = f.h.tab();
  for (std::optional<qelt2::NodeId> at = first; at; at = f.h.tab()) {
    const auto info = f.h.tree.element(*at)->accessibility();
    // A button without a name is recorded as an empty string, so it still takes a place in the
    // list.
    if (info && info->role == qelt2::widget::A11yRole::Button) names.push_back(info->name.value_or(""));
    // Ends the round at the last entry of the focus order, before another Tab could start over;
    // the limit on names is a second bound should that position not be met.
    if (names.size() > 50 || f.h.focus_order.current_index == f.h.focus_order.order.size() - 1) break;
  }
  return names;
}

// Tabs until the focused node has the name; false when once round the bar does not find it.
bool tab_to(HeaderFixture& f, std::string_view name) {
  for (std::size_t i = 0; i < 50; ++i) {
    const std::optional<qelt2::NodeId> at = f.h.tab();
    if (!at) return false;
    // Returns with the focus left on the match, so the next key the test sends goes to that
    // control.
    if (f.h.tree.element(*at)->accessibility()->name == name) return true;
  }
  return false;
}

TEST(AppHeader, TabReachesEveryHeaderControlInOrderByItsName) {
  HeaderFixture f;
  f.auth.current_user.set(session_of("operator"));
  f.frame();
  std::vector<std::string> controls;
  for (const std::string& name : tab_stop_names(f)) {
    // Other stops on the bar are left out, and only the relative order of these four is checked.
    // The account chip is named after the user and the language button after its code; the other
    // two names are the Russian texts.
    if (name == "operator" || name == "RU" || name == "Полноэкранный режим" || name == "Тема") controls.push_back(name);
  }
  EXPECT_EQ(controls, (std::vector<std::string>{"operator", "RU", "Полноэкранный режим", "Тема"}));
}

TEST(AppHeader, EnterAndSpaceOnAFocusedHeaderControlActLikeAClick) {
  using qelt2::widget::KeyCode;
  struct Case {
    std::string name;
    KeyCode key;
    // Asked twice, before and after the key, so it must only look at state and not change it.
    std::function<bool(HeaderFixture&)> acted;
  };
  const Case cases[] = {
      {"operator", KeyCode::Enter, [](HeaderFixture& f) { return is_open(account_menu_of(f)); }},
      {"RU", KeyCode::Space, [](HeaderFixture& f) { return f.ctx.language.get_untracked() == Language::Kz; }},
      {"Полноэкранный режим", KeyCode::Enter, [](HeaderFixture&) { return qelt2::app::fullscreen_state().get_untracked(); }},
      {"Тема", KeyCode::Space,
       [](HeaderFixture& f) { return !f.h.element<qelt2::widgets::popup::PopupPanelElement>("PopupPanel").skips_events(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset on each round: a full-screen state left from an earlier case or test would make the
    // "not yet acted" check fail.
    qelt2::app::set_fullscreen(false);
    HeaderFixture f;
    f.auth.current_user.set(session_of("operator"));
    f.frame();
    ASSERT_TRUE(tab_to(f, c.name));
    // The effect must be absent beforehand, otherwise the check after the key would pass for a
    // control that ignores it.
    EXPECT_FALSE(c.acted(f));
    EXPECT_TRUE(f.h.key(c.key));
    f.frame();
    EXPECT_TRUE(c.acted(f));
  }
  qelt2::app::set_fullscreen(false);
}

TEST(AppHeader, TheLanguageButtonKeepsTheFocusWhileEnterCyclesTheLanguage) {
  HeaderFixture f;
  ASSERT_TRUE(tab_to(f, "RU"));
  // Each Enter goes to whatever has the focus. The button is rebuilt with a new code and name
  // after every step, so if the rebuild lost the focus, the second press would no longer change
  // the language.
  for (const Language next : {Language::Kz, Language::En, Language::Ru}) {
    f.h.key(qelt2::widget::KeyCode::Enter);
    f.frame();
    EXPECT_EQ(f.ctx.language.get_untracked(), next);
  }
  // Three steps lead back to Russian, so the focused button is called "RU" again.
  EXPECT_EQ(f.h.tree.element(f.h.tree.input().focused.value())->accessibility()->name, "RU");
}

TEST(AppHeader, TheLanguageCycleRussianKazakhEnglishChangesTheTextsAndTheStoredCode) {
  HeaderFixture f;
  context::navigate(f.ctx, "devices", 2);
  f.frame();
  // Russian appears at both ends to show that the cycle closes. Each round checks the language in
  // force and then clicks, so the fourth click moves on to Kazakh.
  for (const auto& [lang, code] : {std::pair{Language::Ru, "RU"}, {Language::Kz, "KZ"}, {Language::En, "EN"}, {Language::Ru, "RU"}}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(f.ctx.language.get_untracked(), lang);
    EXPECT_TRUE(f.shows_text(code));
    EXPECT_TRUE(f.shows_text(i18n::translate("page.devices", lang)));
    f.click_class("lang-btn");
    EXPECT_EQ(f.ctx.language.get_untracked(), next_language(lang));
  }
  // Guards the loop above: if both languages had the same text, the title check could not tell
  // them apart.
  EXPECT_NE(i18n::translate("page.devices", Language::Kz), i18n::translate("page.devices", Language::En));
  // "KZ" is the result of the fourth click, made while Russian was in force.
  EXPECT_EQ(f.ctx.settings->snapshot().language, "KZ");
  EXPECT_EQ(config::testing::saved_file(*f.ctx.settings).language, "KZ");
}

TEST(AppHeader, EverySettingThatCannotBeSavedShowsOneTranslatedNoticeWithoutAPathAndStaysInMemory) {
  qelt2::app::set_fullscreen(false);
  HeaderFixture f;
  // A folder where the file should be: every save fails at its last step.
  std::filesystem::create_directories(f.dir / "config.json");
  // Each button is paired with a check that its new value is kept in memory although the file
  // could not be written.
  const std::pair<std::string_view, std::function<bool()>> actions[] = {
      {"lang-btn", [&] { return f.ctx.settings->snapshot().language == "KZ"; }},
      {"fullscreen-btn", [&] { return f.ctx.settings->snapshot().fullscreen; }},
  };
  for (const auto& [button, kept] : actions) {
    SCOPED_TRACE(button);
    // Clears the notice of the round before, so the wait below can only end on one raised by this
    // click.
    context::dismiss_notice(f.ctx.notice);
    f.click_class(button);
    ASSERT_TRUE(api::testing::drain_until([&] { return f.ctx.notice.get_untracked().has_value(); }));
    const context::Notice notice = *f.ctx.notice.get_untracked();
    EXPECT_EQ(notice.kind, context::NoticeKind::Error);
    EXPECT_EQ(notice.text_key, "settings.save_failed");
    // Compared in full, so a file path added to the message would fail here.
    EXPECT_EQ(notice.detail, "Is a directory");
    EXPECT_TRUE(kept());
  }
  qelt2::app::set_fullscreen(false);
}

TEST(AppHeader, TheButtonAndF11FlipOneFullScreenStateThatTheConfigurationFollows) {
  qelt2::app::set_fullscreen(false);
  HeaderFixture f;
  EXPECT_TRUE(f.shows_text(ENTER_FULLSCREEN_GLYPH));
  f.click_class("fullscreen-btn");
  EXPECT_TRUE(qelt2::app::fullscreen_state().get_untracked());
  EXPECT_TRUE(f.shows_text(LEAVE_FULLSCREEN_GLYPH));
  // The click changes only the window; the file follows because the header's effect sees the
  // signal change and updates the settings.
  EXPECT_TRUE(config::testing::saved_file(*f.ctx.settings).fullscreen);
  // F11 goes through the same state.
  qelt2::app::toggle_fullscreen();
  // The toggle above bypasses the fixture's click, so the frame that redraws the glyph has to be
  // run here.
  f.frame();
  EXPECT_TRUE(f.shows_text(ENTER_FULLSCREEN_GLYPH));
  EXPECT_FALSE(f.ctx.settings->snapshot().fullscreen);
  EXPECT_FALSE(config::testing::saved_file(*f.ctx.settings).fullscreen);
}

TEST(AppHeader, AWindowOpenedInFullScreenShowsTheLeaveGlyphFromTheFirstFrame) {
  config::Settings settings;
  settings.fullscreen = true;
  // As the window opens with the configured state.
  qelt2::app::set_fullscreen(true);
  // Window and setting agree before the header is built, so the storing effect finds true on both
  // sides and writes nothing. With the window still windowed, it would have stored false over the
  // configured value.
  HeaderFixture f(settings);
  EXPECT_TRUE(f.shows_text(LEAVE_FULLSCREEN_GLYPH));
  EXPECT_TRUE(f.ctx.settings->snapshot().fullscreen);
  qelt2::app::set_fullscreen(false);
}

TEST(AppHeader, AThemeChoiceChangesTheThemeTextTheFrameAndTheConfiguration) {
  HeaderFixture f;
  // Samples one point near the top edge of the bar; empty when no image could be rendered.
  const auto header_pixel = [&f] {
    auto image = qelt2::widgets::testing::render_frame(f.h);
    return image ? std::optional(qelt2::widgets::testing::pixel_at(*image, 700, 6)) : std::nullopt;
  };
  const auto before = header_pixel();
  // Without a rendered frame the whole test is skipped, including the checks that need no picture.
  if (!before) GTEST_SKIP() << "no EGL display can be had";
  // The bar's colour under the theme in force at the start, so the later comparison shows a real
  // change.
  EXPECT_EQ(*before, (std::array<int, 4>{0x2B, 0x2D, 0x31, 255}));

  const std::vector<config::NamedTheme> all = theme_candidates({});
  // The second light theme, which the click below has to hit.
  const config::NamedTheme light = theme_data::builtin_light_themes(all).at(1);
  f.click_class("theme-menu-btn");
  // The light group follows every dark theme; the first, in force, is the one active item.
  EXPECT_NE(f.with_class("theme-item-active"), nullptr);
  // The index counts from 0 over items of class "theme-item", and the active one does not answer
  // to it. With D dark themes, one of them active, the others take 0 to D-2, the first light theme
  // is D-1 and the second is D.
  f.click_class("theme-item", theme_data::builtin_dark_themes(all).size());
  EXPECT_EQ(f.ctx.active_theme_id.get_untracked(), light.id);
  EXPECT_FALSE(f.ctx.is_dark.get_untracked());
  EXPECT_EQ(f.ctx.theme_zss.get_untracked(), theme_data::theme_to_zss(light.theme, light.overrides));
  EXPECT_TRUE(f.h.element<qelt2::widgets::popup::PopupPanelElement>("PopupPanel").skips_events()) << "the panel closed";
  const config::Settings stored = config::testing::saved_file(*f.ctx.settings);
  // Choosing a built-in theme still stores "custom"; which theme it was is kept in the id, with
  // the colours themselves beside it.
  EXPECT_EQ(stored.theme, "custom");
  EXPECT_EQ(stored.active_theme_id, light.id);
  EXPECT_EQ(stored.custom_theme, light.theme);

  const auto after = header_pixel();
  // The expected colour comes from the chosen theme's own data, so a change of palette needs no
  // edit here.
  const qelt2::Rgba8 expected = qelt2::zss::parse_color(light.theme.colors.at("header-bg")).value();
  EXPECT_EQ(*after, (std::array<int, 4>{expected.r, expected.g, expected.b, 255}));
  if (auto image = qelt2::widgets::testing::render_frame(f.h)) qelt2::widgets::testing::write_png_if_asked(*image, "header_light");
}

TEST(AppHeader, LogOutReturnsToTheLoginLayerWithNoDataLeft) {
  config::Settings settings;
  settings.servers = {saved_server("a", "http://127.0.0.1:1", "operator", "secret-token")};
  settings.active_server_id = "a";
  HeaderFixture f(settings);
  // The client's token is set apart from the session, so the test can check that log-out clears
  // both.
  f.auth.api.set_token("secret-token");
  f.auth.current_user.set(session_of("operator"));
  auto device = models::testing::client_device("Узел 1");
  device.id = models::testing::device_id(1);
  f.ctx.devices.set(std::make_shared<const std::vector<models::Device>>(std::vector{device}));
  f.ctx.recent_readings.set({models::Reading{}});
  // Fills the selection and the history, which would otherwise be empty before the log-out and
  // prove nothing afterwards.
  context::open_device(f.ctx, device.id);
  f.frame();
  EXPECT_TRUE(f.shows_text("operator"));
  EXPECT_TRUE(f.shows_text("Сервер a"));

  // A notice from the session about to end, which must not remain over the login layer.
  context::show_notice(f.ctx.notice, context::NoticeKind::Error, "failure.refresh", "the old session's error");
  f.click_class("account-chip");
  ASSERT_TRUE(is_open(account_menu_of(f)));
  // The id list is made by the same function from the same settings as the open menu, so the
  // position of "logout" matches the row on screen.
  f.choose(account_menu_of(f), "logout", ids_of(account_menu_items(settings, Language::Ru)));
  EXPECT_FALSE(is_open(account_menu_of(f)));
  EXPECT_EQ(f.ctx.notice.get_untracked(), std::nullopt);
  EXPECT_EQ(f.auth.current_user.get_untracked(), std::nullopt);
  // The client must forget its token as well, or later requests would still carry it.
  EXPECT_EQ(f.auth.api.token(), std::nullopt);
  EXPECT_TRUE(f.ctx.devices.get_untracked()->empty());
  EXPECT_TRUE(f.ctx.recent_readings.get_untracked().empty());
  EXPECT_TRUE(f.ctx.history.get_untracked().empty());
  EXPECT_EQ(f.ctx.selected_device.get_untracked(), std::nullopt);
  // Only the token is forgotten.
  const config::Settings stored = config::testing::saved_file(*f.ctx.settings);
  ASSERT_EQ(stored.servers.size(), 1u);
  EXPECT_EQ(stored.servers[0].accounts.at(0).auth_token, std::nullopt);
  // The server, the account and the choice of both survive, so only the credential has to be
  // supplied again.
  EXPECT_EQ(stored.servers[0].active_account_id, "acc-a");
  EXPECT_EQ(stored.active_server_id, "a");
}

TEST(AppHeader, ChoosingAnAccountOfAnotherServerSignsInThereWithItsStoredToken) {
  // Names this thread as the UI thread before any background work starts; the waits below drain
  // the UI tasks on it.
  qelt2::async_runtime::record_ui_thread();
  api::testing::ServerFixture first;
  api::testing::ServerFixture second;
  const std::string first_token = first.sign_in("operator");
  const std::string second_token = second.sign_in("viewer");
  config::Settings settings;
  settings.servers = {saved_server("a", first.server.base_url(), "operator", first_token),
                      saved_server("b", second.server.base_url(), "viewer", second_token)};
  settings.active_server_id = "a";
  HeaderFixture f(settings);
  // Puts the client on the first server, so the address check after the choice shows a move.
  f.auth.api.set_base_url(first.server.base_url());
  f.auth.current_user.set(session_of("operator"));
  f.frame();

  // Taken after the direct sign-in above, so that the requests it made on the second server are
  // not counted as the header's.
  const std::size_t before = second.server.requests().size();
  context::show_notice(f.ctx.notice, context::NoticeKind::Success, "settings.saved");
  f.click_class("account-chip");
  // The id is the server "b" and its account "acc-b" joined by a colon.
  f.choose(account_menu_of(f), "b:acc-b", ids_of(account_menu_items(settings, Language::Ru)));
  EXPECT_EQ(f.ctx.notice.get_untracked(), std::nullopt);
  // These checks run before any UI task is drained: the old user is gone and the address, active
  // ids and file already point to the second server, while its answer is still awaited.
  EXPECT_EQ(f.auth.current_user.get_untracked(), std::nullopt);
  EXPECT_EQ(f.auth.api.base_url(), second.server.base_url());
  EXPECT_EQ(f.ctx.active_server_id.get_untracked(), "b");
  EXPECT_EQ(f.ctx.active_account_id.get_untracked(), "acc-b");
  EXPECT_EQ(config::testing::saved_file(*f.ctx.settings).active_server_id, "b");
  ASSERT_TRUE(qelt2::testing::wait_until([&] {
    qelt2::async_runtime::drain_ui_tasks();
    // Waiting for `busy` to drop covers failure too; the assertion below then prints the sign-in
    // error.
    return !f.auth.busy.get_untracked();
  }));
  const auto user = f.auth.current_user.get_untracked();
  ASSERT_TRUE(user) << f.auth.auth_error.get_untracked().value_or("");
  EXPECT_EQ(user->user.username, "viewer");
  // The second server's lists replace the first one's.
  ASSERT_TRUE(qelt2::testing::wait_until([&] {
    qelt2::async_runtime::drain_ui_tasks();
    return !f.ctx.devices.get_untracked()->empty();
  }));
  const auto requests = second.server.requests();
  // Keeps only the requests that arrived after the count was taken: with 2 before and 7 now, the
  // last 5.
  const std::vector<tests::fake_server::RecordedRequest> after(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end());
  for (const auto& request : after) {
    if (request.path.starts_with("/api/")) {
      // Checked on every API request, so one sent with the first server's token, or with none,
      // fails with its path in the message.
      EXPECT_EQ(request.header("Authorization"), "Bearer " + second_token) << request.path;
    }
  }
  // The profile, device and schedule requests show that the stored token was tried and the lists
  // were loaded afresh. Their order is left open.
  EXPECT_TRUE(std::ranges::any_of(after, [](const auto& r) { return r.path == "/api/auth/me"; }));
  EXPECT_TRUE(std::ranges::any_of(after, [](const auto& r) { return r.path == "/api/devices"; }));
  EXPECT_TRUE(std::ranges::any_of(after, [](const auto& r) { return r.path == "/api/schedules"; }));
  // The listener is reached through a global accessor and not owned by the fixture, so it is ended
  // here, before the fake servers go out of scope.
  api::live_listener().end();
}

TEST(AppHeader, RebuildingTheHeaderClosesEveryMenu) {
  HeaderFixture f;
  f.auth.current_user.set(session_of("operator"));
  f.frame();
  f.click_class("account-chip");
  ASSERT_TRUE(is_open(account_menu_of(f)));
  // Changing this signal makes the fixture build the header again; the new build gets new menu
  // signals, and the open state goes with the old ones.
  f.layout_runs.set(1);
  f.frame();
  EXPECT_FALSE(is_open(account_menu_of(f)));
}

// Beside the sidebar on the smallest window the header is 952 px wide: a long device name is cut
// in the trail, and the search and account controls stay on the bar.
TEST(AppHeader, ALongDeviceNameLeavesTheHeaderControlsOnTheSmallestWindow) {
  HeaderFixture f;
  f.h.viewport = {952, 600};
  // The size is set in the harness and in the tree's layout state, so that the next frame is laid
  // out at the new width.
  f.h.tree.layout_state().viewport_size = f.h.viewport;
  auto device = models::testing::client_device("Асвега №24 — мкр. Самал-2, 42, тепловой пункт котельной");
  device.id = models::testing::device_id(7);
  f.ctx.devices.set(std::make_shared<const std::vector<models::Device>>(std::vector{device}));
  context::navigate(f.ctx, "devices", 2);
  context::open_device(f.ctx, device.id);
  f.frame();
  const auto trail = f.h.element<qelt2::widgets::navigation::BreadcrumbElement>("Breadcrumb").bounds();
  // The trail may take at most 34% of the bar, here about 323.7 px.
  EXPECT_LE(trail.width, 0.34f * 952);
  ASSERT_NE(f.with_class("account-chip"), nullptr);
  const auto chip = f.with_class("account-chip")->bounds();
  EXPECT_LE(chip.x + chip.width, 952.0f);
  // Together with the check above, this keeps the chip wholly on the bar and clear of the trail,
  // not squeezed out or drawn over.
  EXPECT_GE(chip.x, trail.x + trail.width);
}

TEST(AppHeader, TheBreadcrumbAndTheHistoryMenuFollowNavigation) {
  HeaderFixture f;
  using qelt2::widgets::navigation::BreadcrumbElement;
  const auto crumb_count = [&f] { return f.h.element<BreadcrumbElement>("Breadcrumb").item_rects().size(); };
  EXPECT_EQ(crumb_count(), 1u);
  // With an empty history the history button is the disabled element; it is enabled by navigation
  // and disabled again by the clear at the end.
  ASSERT_NE(f.with_class("disabled"), nullptr);

  auto device = models::testing::client_device("Узел 7");
  device.id = models::testing::device_id(7);
  f.ctx.devices.set(std::make_shared<const std::vector<models::Device>>(std::vector{device}));
  // Three steps, three history entries: the settings page, the device list, the opened device.
  context::navigate(f.ctx, "settings", 5);
  context::navigate(f.ctx, "devices", 2);
  context::open_device(f.ctx, device.id);
  f.frame();
  EXPECT_EQ(crumb_count(), 3u);
  EXPECT_TRUE(f.shows_text("Узел 7"));
  EXPECT_EQ(f.with_class("disabled"), nullptr);

  // Back to the list through the page crumb.
  const auto page_crumb = f.h.element<BreadcrumbElement>("Breadcrumb").item_rects().at(1);
  const auto origin = f.h.element<BreadcrumbElement>("Breadcrumb").bounds();
  // Crumb rectangles are relative to the breadcrumb, so its origin is added to aim at the middle
  // of the second crumb.
  f.click_at(origin.x + page_crumb.x + page_crumb.width / 2, origin.y + page_crumb.y + page_crumb.height / 2);
  EXPECT_EQ(f.ctx.selected_device.get_untracked(), std::nullopt);
  EXPECT_EQ(crumb_count(), 2u);

  // The oldest entry of the menu, then a clear.
  f.click_class("breadcrumb-history-btn");
  ASSERT_TRUE(is_open(history_menu_of(f)));
  const auto history = f.ctx.history.get_untracked();
  // Still three: leaving the device through the crumb closed it without adding an entry.
  ASSERT_EQ(history.size(), 3u);
  // The list gives the menu's rows from the top. Entries run newest first while ids count from the
  // oldest, so "hist:0" is the settings page and stands third.
  f.choose(history_menu_of(f), "hist:0", {"hist:2", "hist:1", "hist:0", "", "clear"});
  EXPECT_FALSE(is_open(history_menu_of(f)));
  EXPECT_EQ(f.ctx.current_page.get_untracked(), "settings");
  EXPECT_EQ(f.ctx.current_tab.get_untracked(), 5u);
  // Going to a history entry neither adds a step nor drops the later ones.
  EXPECT_EQ(f.ctx.history.get_untracked(), history);
  f.click_class("breadcrumb-history-btn");
  f.choose(history_menu_of(f), "clear", {"hist:2", "hist:1", "hist:0", "", "clear"});
  EXPECT_TRUE(f.ctx.history.get_untracked().empty());
  EXPECT_NE(f.with_class("disabled"), nullptr);
}

}  // namespace
}  // namespace orvel_nuv::components::header
