/*
 * Checks how Settings keeps its servers, accounts, language and themes consistent, all in memory.
 * The server cases mostly start from two_servers() and follow two linked choices: the record's
 * active server and that server's active account, which together decide what active_server()
 * returns. The theme case follows the live theme fields and the gallery entry that active_theme_id
 * names. Steps within a test build on one another, so moving one changes what the later
 * expectations mean.
 */
#include "orvel_nuv/config/settings.h"

#include <gtest/gtest.h>

namespace orvel_nuv::config {
namespace {

// The display name starts out absent, so a login test can tell whether it was filled in.
SavedAccount account(std::string id, std::string user, std::optional<std::string> token) {
  return {std::move(id), std::move(user), std::nullopt, std::move(token)};
}

// Two servers; "s1" is active with two accounts, "a1" active and logged in.
Settings two_servers() {
  Settings s;
  s.servers.push_back({"s1", "One", "http://one:20070", {account("a1", "op", "t1"), account("a2", "admin", "t2")}, "a1"});
  // The user "op" exists on both servers with different ids and tokens, so a lookup by user name
  // that strays to the wrong server shows up.
  s.servers.push_back({"s2", "Two", "http://two:20070", {account("b1", "op", "t3")}, "b1"});
  s.active_server_id = "s1";
  return s;
}

TEST(ActiveServer, FallsBackPieceByPiece) {
  Settings none;
  EXPECT_EQ(none.active_server(), (ActiveServer{std::string(DEFAULT_SERVER_URL), std::nullopt}));

  auto s = two_servers();
  EXPECT_EQ(s.active_server(), (ActiveServer{"http://one:20070", "t1"}));
  s.active_server_id = "missing";
  // An id that matches no server counts as no choice, and the default URL is used, not the first
  // server in the list.
  EXPECT_EQ(s.active_server().url, DEFAULT_SERVER_URL);
  s.active_server_id = "s1";
  s.servers[0].active_account_id = "missing";
  // Here only the account is unknown: the server's URL stays and just the token is lost.
  EXPECT_EQ(s.active_server(), (ActiveServer{"http://one:20070", std::nullopt}));
  s.servers[0].active_account_id.reset();
  EXPECT_EQ(s.active_server(), (ActiveServer{"http://one:20070", std::nullopt}));
  s.servers[0].active_account_id = "a1";
  // Drops the token but keeps the account and its selection, as the two checks at the end of the
  // test confirm.
  s.forget_active_token();
  EXPECT_EQ(s.active_server(), (ActiveServer{"http://one:20070", std::nullopt}));
  EXPECT_EQ(s.servers[0].accounts.size(), 2u);
  EXPECT_EQ(s.servers[0].active_account_id, "a1");
}

TEST(RememberLogin, UpdatesTheSameUserAndAddsServersByExactUrl) {
  auto s = two_servers();
  // The URL picks the server first, then the user name picks the account inside it. "op" on s2 is
  // therefore b1, whose token is replaced without adding an account.
  auto again = s.remember_login("http://two:20070", "new", "op", std::nullopt);
  EXPECT_EQ(again.server_id, "s2");
  EXPECT_EQ(again.account_id, "b1");
  EXPECT_EQ(s.servers[1].accounts.size(), 1u);
  EXPECT_EQ(s.servers[1].accounts[0].auth_token, "new");
  EXPECT_EQ(s.active_server_id, "s2");

  s.remember_login("http://two:20070", "newer", "op", "Operator");
  EXPECT_EQ(s.servers[1].accounts[0].display_name, "Operator");
  // A login without a display name leaves the stored one alone instead of clearing it.
  s.remember_login("http://two:20070", "newest", "op", std::nullopt);
  EXPECT_EQ(s.servers[1].accounts[0].display_name, "Operator");

  // URLs are compared as text, so the trailing slash makes this a third server, named after its
  // URL and made active with the new account.
  auto other = s.remember_login("http://two:20070/", "tok", "viewer", std::nullopt);
  ASSERT_EQ(s.servers.size(), 3u);
  EXPECT_EQ(s.servers[2].name, "http://two:20070/");
  EXPECT_EQ(s.servers[2].id, other.server_id);
  EXPECT_EQ(other.server_id.size(), 36u);
  EXPECT_EQ(s.servers[2].active_account_id, other.account_id);
  EXPECT_EQ(s.active_server_id, other.server_id);
  EXPECT_EQ(s.active_server(), (ActiveServer{"http://two:20070/", "tok"}));
}

TEST(RemoveServer, NextRemainingBecomesActive) {
  auto s = two_servers();
  s.remove_server("s1");
  EXPECT_EQ(s.active_server_id, "s2");
  // With s1 gone, s2 has moved to index 0 and still has its own active account.
  EXPECT_EQ(s.servers[0].active_account_id, "b1");
  s.remove_server("s2");
  EXPECT_EQ(s.active_server_id, std::nullopt);
  EXPECT_TRUE(s.servers.empty());
}

TEST(RemoveAccount, NextRemainingBecomesActive) {
  auto s = two_servers();
  s.remove_account("s1", "a1");
  EXPECT_EQ(s.servers[0].active_account_id, "a2");
  s.remove_account("s1", "a2");
  EXPECT_EQ(s.servers[0].active_account_id, std::nullopt);
  // b1 exists, but under s2. An unknown server id must remove nothing, not search the other
  // servers.
  s.remove_account("missing", "b1");
  EXPECT_EQ(s.servers[1].accounts.size(), 1u);
}

TEST(SelectAccount, SetsTheServerEvenWhenItIsMissing) {
  auto s = two_servers();
  s.select_account("s2", "b1");
  EXPECT_EQ(s.active_server_id, "s2");
  // The server id is stored unchecked; with such an id active_server() falls back to the default
  // URL.
  s.select_account("nowhere", "x");
  EXPECT_EQ(s.active_server_id, "nowhere");
  s.select_server("s1");
  EXPECT_EQ(s.servers[0].active_account_id, "a1");
}

TEST(AddServer, EmptyNameTakesTheUrl) {
  Settings s;
  auto id = s.add_server("", "http://x:1");
  ASSERT_EQ(s.servers.size(), 1u);
  EXPECT_EQ(s.servers[0].name, "http://x:1");
  EXPECT_EQ(s.servers[0].id, id);
  // Adding a URL that is already there makes a second entry with an id of its own, unlike
  // remember_login, which reuses the server.
  EXPECT_NE(s.add_server("Named", "http://x:1"), id);
  EXPECT_EQ(s.servers[1].name, "Named");
}

TEST(SetLanguage, WritesCapitalCodes) {
  Settings s;
  // The default is lower case while set_language(Ru) stores "RU", so the stored text alone does
  // not tell whether the language differs.
  EXPECT_EQ(s.language, "ru");
  std::vector<std::string> written;
  for (auto lang : {i18n::Language::Kz, i18n::Language::En, i18n::Language::Ru}) {
    s.set_language(lang);
    written.push_back(s.language);
  }
  EXPECT_EQ(written, (std::vector<std::string>{"KZ", "EN", "RU"}));
}

TEST(Themes, OverridesAreNormalisedButTheActiveThemeGetsAFullCopy) {
  Settings s;
  NamedTheme mine{"mine", "Mine", false, {"light", {{"bg", "#FFFFFF"}}}, {}};
  s.store_gallery({mine}, "mine");
  // Holds a rule for "header" without a single property. The live overrides collapse to nullopt,
  // but the gallery entry keeps the rule as given.
  ZssOverrides emptied{{{"header", {}}}};
  s.set_overrides(emptied);
  EXPECT_EQ(s.zss_overrides, std::nullopt);
  EXPECT_EQ(s.saved_themes[0].overrides, emptied);

  // One property is enough to keep the whole set, including the empty "table" rule.
  ZssOverrides styled{{{"header", {{"color", "red"}}}, {"table", {}}}};
  s.save_custom_theme(CustomTheme{"dark", {{"bg", "#000000"}}}, styled);
  EXPECT_EQ(s.theme, "custom");
  EXPECT_EQ(s.zss_overrides, styled);
  EXPECT_EQ(s.saved_themes[0].theme.base, "dark");
  EXPECT_EQ(s.saved_themes[0].overrides, styled);

  // Without a custom theme the live one is cleared, yet the active gallery entry keeps its "dark"
  // theme.
  s.save_custom_theme(std::nullopt, {});
  EXPECT_EQ(s.custom_theme, std::nullopt);
  EXPECT_EQ(s.saved_themes[0].theme.base, "dark");

  s.apply_named_theme(mine);
  EXPECT_EQ(s.custom_theme, mine.theme);
  EXPECT_EQ(s.active_theme_id, "mine");
  // Resetting changes the live theme only; the gallery choice stays.
  s.reset_theme("light");
  EXPECT_EQ(s.theme, "light");
  EXPECT_EQ(s.custom_theme, std::nullopt);
  EXPECT_EQ(s.active_theme_id, "mine");
}

}  // namespace
}  // namespace orvel_nuv::config
