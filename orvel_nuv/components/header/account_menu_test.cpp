/*
 * Checks the rows the account menu builds from the saved settings and what its commands do. The
 * listing tests compare whole `MenuItem` vectors, so ids, labels, icons, flags and order all
 * count. The command tests call `on_account_menu` directly with signals made on the spot and read
 * the results back from the `AuthCtx` and `AppCtx` signals. The log-out test also works on a real
 * file in a temporary folder, with a saver that can be made to fail, because its point is what
 * remains on disk.
 */
#include "orvel_nuv/components/header/account_menu.h"

#include <gtest/gtest.h>

#include <atomic>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/header/account_chip.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/context/testing/app_ctx_fixture.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::components::header {
namespace {

using i18n::Language;
using qelt2::widgets::popup::MenuItem;

// The rows that close the expected lists: a row without id or label, then the two commands. The
// ids "manage" and "logout" are the strings `on_account_menu` is called with further down.
const std::vector<MenuItem> TAIL = {
    {"", "", std::nullopt, std::nullopt, false, true},
    {"manage", std::string(i18n::translate("header.manage_accounts", Language::Ru)), "\uE8B8", std::nullopt, false, false},
    {"logout", std::string(i18n::translate("auth.logout", Language::Ru)), "\uE9BA", std::nullopt, false, false},
};

TEST(AccountMenu, WithoutSavedServersOnlyManagementAndLogOutAreListed) {
  EXPECT_EQ(account_menu_items({}, Language::Ru), TAIL);
}

TEST(AccountMenu, ListsEachServerDisabledWithItsAccountsAndMarksTheActiveOne) {
  config::Settings settings;
  settings.servers = {
      {"s1", "Главный", "http://a", {{"a1", "operator", std::nullopt, "t"}, {"a2", "viewer", std::nullopt, std::nullopt}}, "a2"},
      {"s2", "Пустой", "http://b", {}, std::nullopt},
      {"s3", "Запасной", "http://c", {{"a2", "viewer", std::nullopt, std::nullopt}}, "a2"},
  };
  settings.active_server_id = "s1";
  // Server rows use "__srv__" plus the server id, account rows "server:account". The server part
  // is needed because account "a2" exists on both s1 and s3. It is the chosen account on both, yet
  // only "s1:a2" gets the dot, since s1 is the active server. The empty s2 still gets its heading
  // row.
  std::vector<MenuItem> expected = {
      {"__srv__s1", "⬡ Главный", std::nullopt, std::nullopt, true, false},
      {"s1:a1", "operator", "\uE7FD", std::nullopt, false, false},
      {"s1:a2", "● viewer", "\uE7FD", std::nullopt, false, false},
      {"__srv__s2", "⬡ Пустой", std::nullopt, std::nullopt, true, false},
      {"__srv__s3", "⬡ Запасной", std::nullopt, std::nullopt, true, false},
      {"s3:a2", "viewer", "\uE7FD", std::nullopt, false, false},
  };
  expected.insert(expected.end(), TAIL.begin(), TAIL.end());
  EXPECT_EQ(account_menu_items(settings, Language::Ru), expected);
  EXPECT_EQ(active_server_name(settings), "Главный");

  // No account chosen on the active server: nobody is marked.
  settings.servers[0].active_account_id.reset();
  // Index 2 is the "s1:a2" row, after the s1 heading and "s1:a1".
  EXPECT_EQ(account_menu_items(settings, Language::Ru)[2].label, "viewer");
  // An active id that matches no saved server gives an empty name, not an error.
  settings.active_server_id = "gone";
  EXPECT_EQ(active_server_name(settings), "");
}

// The settings icon's place depends on the administration entry above it.
TEST(AccountMenu, ManageOpensTheServersTabOfTheSettingsAndLightsTheSettingsIcon) {
  for (const bool admin : {false, true}) {
    const context::AppCtx ctx = context::testing::test_app_ctx();
    const api::AuthCtx auth{api::ApiClient("")};
    api::Session session;
    session.user.username = "someone";
    if (admin) session.user.permissions = {models::Permission::UsersRead};
    auth.current_user.set(session);
    const auto open = qelt2::signal::Signal<bool>(true);
    on_account_menu("manage", open, auth, ctx);
    EXPECT_FALSE(open.get_untracked());
    EXPECT_EQ(ctx.current_page.get_untracked(), "settings");
    // With the administration entry present the settings icon moves down one place, from index 5
    // to 6.
    EXPECT_EQ(ctx.current_tab.get_untracked(), admin ? 6u : 5u);
    EXPECT_EQ(context::take_settings_tab(ctx), context::SettingsTab::Servers);
  }
}

TEST(AccountMenu, ALogOutThatCannotBeSavedSaysSoLeavesTheKeptTokenUnusableAndIsSavedOnceTheDiskTakesIt) {
  qelt2::testing::TempDir dir;
  config::FileKeyStore keys(dir / "token.key");
  const config::ConfigFile file{dir / "config.json", &keys};
  config::Settings settings;
  settings.servers = {{"a", "A", "http://127.0.0.1:1", {{"acc", "operator", std::nullopt, "secret-token"}}, "acc"}};
  settings.active_server_id = "a";
  ASSERT_TRUE(config::save(settings, file));
  // Proves the token can be read back before the log-out, so the later empty result has a cause.
  ASSERT_EQ(config::load(file).servers[0].accounts[0].auth_token, "secret-token");

  // Held by a shared pointer because the saver keeps its own reference, and atomic so it can be
  // flipped here while a save may be reading it on another thread.
  auto full = std::make_shared<std::atomic<bool>>(true);
  context::AppCtx ctx = context::testing::test_app_ctx(settings);
  ctx.settings = std::make_shared<config::SharedSettings>(
      settings, file,
      [full, file](const config::Settings& s) -> config::SaveOutcome {
        if (*full) return qelt2::unexpected(std::string("cannot write config.json: No space left on device"));
        return config::save(s, file);
      },
      std::chrono::milliseconds(10));
  const api::AuthCtx auth{api::ApiClient("")};
  auth.api.set_token("secret-token");
  auth.current_user.set(api::Session{});
  on_account_menu("logout", qelt2::signal::Signal<bool>(true), auth, ctx);
  // Signing out takes effect at once; the failed save is only reported later, through the UI queue
  // drained below.
  EXPECT_EQ(auth.current_user.get_untracked(), std::nullopt);

  ASSERT_TRUE(api::testing::drain_until([&] { return auth.auth_error.get_untracked().has_value(); }));
  EXPECT_EQ(auth.auth_error.get_untracked(), "auth.logout_not_saved");
  // The old file still holds the sealed token, but nothing can open it at the next start.
  EXPECT_EQ(config::load(file).servers[0].accounts[0].auth_token, std::nullopt);

  *full = false;
  // If the first flush does not succeed, UI tasks are drained between shorter attempts.
  ASSERT_TRUE(ctx.settings->flush(std::chrono::seconds(30)) ||
              api::testing::drain_until([&] { return ctx.settings->flush(std::chrono::seconds(1)); }));
  const config::Settings stored = config::load(file);
  EXPECT_EQ(stored.servers[0].accounts[0].auth_token, std::nullopt);
  // After a successful save the sealed form is gone from the file too, not just unreadable.
  EXPECT_EQ(stored.servers[0].accounts[0].sealed_token, std::nullopt);
}

}  // namespace
}  // namespace orvel_nuv::components::header
