/*
 * Checks the move from single-server settings to a saved server: what is carried over, what is
 * dropped and when nothing may change. Each test builds its input with `legacy` and inspects the
 * same object after the call, since the migration works in place.
 */
#include "orvel_nuv/config/migration.h"

#include <gtest/gtest.h>

namespace orvel_nuv::config {
namespace {

// A null argument leaves its field unset, which differs from an empty string.
Settings legacy(const char* url, const char* user, const char* token) {
  Settings s;
  if (url) s.server_url = url;
  if (user) s.username = user;
  if (token) s.auth_token = token;
  return s;
}

TEST(LegacyMigration, ServerWithTokenGetsOneActiveAccount) {
  auto s = legacy("http://old:20070", nullptr, "tok");
  ASSERT_TRUE(migrate_legacy(s));
  ASSERT_EQ(s.servers.size(), 1u);
  const auto& server = s.servers[0];
  EXPECT_EQ(server.name, "http://old:20070");
  EXPECT_EQ(server.url, "http://old:20070");
  // UUID text: 32 hex digits and 4 hyphens.
  EXPECT_EQ(server.id.size(), 36u);
  EXPECT_EQ(s.active_server_id, server.id);
  ASSERT_EQ(server.accounts.size(), 1u);
  // The missing user name became an empty one, since the account needs a string.
  EXPECT_EQ(server.accounts[0].username, "");
  EXPECT_EQ(server.accounts[0].auth_token, "tok");
  EXPECT_EQ(server.active_account_id, server.accounts[0].id);
  EXPECT_NE(server.accounts[0].id, server.id);
  EXPECT_EQ(s.server_url, std::nullopt);
  EXPECT_EQ(s.auth_token, std::nullopt);
}

TEST(LegacyMigration, UserNameWithoutTokenIsDropped) {
  auto s = legacy("http://old", "op", nullptr);
  ASSERT_TRUE(migrate_legacy(s));
  EXPECT_TRUE(s.servers[0].accounts.empty());
  EXPECT_EQ(s.servers[0].active_account_id, std::nullopt);
  EXPECT_EQ(s.username, std::nullopt);
}

TEST(LegacyMigration, OnlyWithoutServersAndWithAnUrl) {
  auto token_only = legacy(nullptr, nullptr, "tok");
  EXPECT_FALSE(migrate_legacy(token_only));

  auto has_servers = legacy("http://old", nullptr, nullptr);
  // One saved server is enough to block the migration, even with an old URL present.
  has_servers.servers.push_back({"s", "n", "u", {}, std::nullopt});
  EXPECT_FALSE(migrate_legacy(has_servers));
  EXPECT_EQ(has_servers.servers.size(), 1u);
}

}  // namespace
}  // namespace orvel_nuv::config
