#include "orvel_nuv/config/config.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/config/settings_json.h"
#include "qelt2/async_runtime/manual_wall_clock.h"
#include "qelt2/core/testing/file_mode.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::config {
namespace {

using qelt2::testing::read_file;
using qelt2::testing::TempDir;
using qelt2::testing::write_file;

class NoKeys final : public KeyStore {
 public:
  qelt2::expected<TokenKey, std::string> key() override { return qelt2::unexpected(std::string("no key here")); }
};

struct ConfigFixture : ::testing::Test {
  ConfigFixture() { qelt2::async_runtime::set_wall_clock(&clock); }
  ~ConfigFixture() override { qelt2::async_runtime::set_wall_clock(nullptr); }

  qelt2::async_runtime::ManualWallClock clock{std::chrono::sys_days(std::chrono::December / 27 / 2026) + std::chrono::hours(15) +
                                                std::chrono::minutes(4) + std::chrono::seconds(5)};
  TempDir dir;
  FileKeyStore keys{dir / "data/token.key"};
  ConfigFile file{dir / "config/orvel-nuv/config.json", &keys};

  void write_config(const std::string& text) {
    std::filesystem::create_directories(file.path.parent_path());
    write_file(file.path, text);
  }
  std::vector<std::filesystem::path> broken_copies() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(file.path.parent_path()))
      if (entry.path().filename().string().starts_with("config.json.broken-")) found.push_back(entry.path());
    return found;
  }
  mode_t file_mode() const { return qelt2::testing::file_mode(file.path); }
};

Settings with_logged_in_account(std::string token) {
  Settings s;
  s.remember_login("http://meter:20070", std::move(token), "operator", "Operator");
  return s;
}

TEST_F(ConfigFixture, MissingFileGivesDefaultsAndWritesNothing) {
  EXPECT_EQ(load(file), Settings{});
  EXPECT_FALSE(std::filesystem::exists(file.path.parent_path()));
}

TEST_F(ConfigFixture, UnusableFileIsKeptAsideBeforeTheDefaults) {
  for (std::string text : {std::string(), std::string("{"), std::string("{\"servers\":[]} x"),
                           std::string("{\"theme\":\"\xff\"}"), std::string("{\"fullscreen\":1}")}) {
    write_config(text);
    EXPECT_EQ(load(file), Settings{}) << text;
    EXPECT_FALSE(std::filesystem::exists(file.path));
    auto copies = broken_copies();
    ASSERT_EQ(copies.size(), 1u) << text;
    EXPECT_EQ(copies[0].filename(), "config.json.broken-20261227T150405Z");
    EXPECT_EQ(read_file(copies[0]), text);
    std::filesystem::remove(copies[0]);
  }
}

TEST_F(ConfigFixture, UnreadableFileIsKeptAsideToo) {
  std::filesystem::create_directories(file.path / "inside");  // a directory where the file should be
  EXPECT_EQ(load(file), Settings{});
  ASSERT_EQ(broken_copies().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(broken_copies()[0] / "inside"));
  ASSERT_TRUE(save(Settings{}, file));
  EXPECT_EQ(broken_copies().size(), 1u);
}

TEST_F(ConfigFixture, SavedTokenIsProtectedAndReadBack) {
  auto settings = with_logged_in_account("secret-bearer-token");
  ASSERT_TRUE(save(settings, file));
  auto text = read_file(file.path);
  EXPECT_EQ(text.find("secret-bearer-token"), std::string::npos);
  EXPECT_NE(text.find("\"auth_token\": \"enc:v1:"), std::string::npos);
  EXPECT_EQ(file_mode(), 0600u);
  EXPECT_EQ(load(file), settings);
  EXPECT_EQ(read_file(file.path), text);  // nothing to take over: not rewritten
}

TEST_F(ConfigFixture, PlainTokenOfAnOlderFileIsTakenOverAndRewritten) {
  write_config(R"({"servers":[{"id":"s","name":"n","url":"u","accounts":[
      {"id":"a","username":"op","auth_token":"old-plain-token"}],"active_account_id":"a"}],
      "active_server_id":"s"})");
  auto settings = load(file);
  EXPECT_EQ(settings.active_server(), (ActiveServer{"u", "old-plain-token"}));
  auto text = read_file(file.path);
  EXPECT_EQ(text.find("old-plain-token"), std::string::npos);
  EXPECT_EQ(file_mode(), 0600u);
  EXPECT_EQ(load(file), settings);
}

TEST_F(ConfigFixture, LegacyFileIsMigratedAndSavedAtOnce) {
  write_config(R"({"theme":"light","server_url":"http://old:20070","auth_token":"legacy-token"})");
  auto settings = load(file);
  ASSERT_EQ(settings.servers.size(), 1u);
  EXPECT_EQ(settings.theme, "light");
  EXPECT_EQ(settings.active_server(), (ActiveServer{"http://old:20070", "legacy-token"}));
  auto text = read_file(file.path);
  for (std::string_view gone : {"server_url", "legacy-token"}) EXPECT_EQ(text.find(gone), std::string::npos) << gone;
  EXPECT_NE(text.find(R"("username": "",)"), std::string::npos);
  EXPECT_EQ(load(file), settings);
}

TEST_F(ConfigFixture, LegacyTokenBesideSavedServersIsDroppedFromTheFileAtOnce) {
  write_config(R"({"servers":[{"id":"s","name":"n","url":"u"}],"server_url":"http://old","auth_token":"stale-token"})");
  auto settings = load(file);
  EXPECT_EQ(settings.servers.size(), 1u);
  auto text = read_file(file.path);
  EXPECT_EQ(text.find("stale-token"), std::string::npos);
  EXPECT_EQ(text.find("server_url"), std::string::npos);
}

// A save that fails while writing (the file-size limit stands in for a full disk) leaves the
// previous configuration whole.
TEST_F(ConfigFixture, SaveThatFailsMidWriteKeepsThePreviousFile) {
  auto settings = with_logged_in_account("tok");
  ASSERT_TRUE(save(settings, file));
  auto before = read_file(file.path);

  Settings bigger = settings;
  for (int i = 0; i < 200; ++i) bigger.add_server("server " + std::to_string(i), "http://host:20070");
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  small.rlim_cur = before.size() + 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  auto result = save(bigger, file);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);

  ASSERT_FALSE(result);
  EXPECT_EQ(read_file(file.path), before);
  EXPECT_EQ(load(file), settings);
  EXPECT_TRUE(broken_copies().empty());
}

TEST_F(ConfigFixture, TokenThatNoLongerOpensIsDroppedAndTheRestLoads) {
  auto settings = with_logged_in_account("tok");
  ASSERT_TRUE(save(settings, file));
  std::filesystem::remove(dir / "data/token.key");
  auto loaded = load(file);
  EXPECT_EQ(loaded.servers.size(), 1u);
  EXPECT_EQ(loaded.servers[0].accounts[0].auth_token, std::nullopt);
  EXPECT_EQ(loaded.servers[0].accounts[0].display_name, "Operator");
}

TEST_F(ConfigFixture, SaveWithoutAKeyFailsAndKeepsTheOldFile) {
  ASSERT_TRUE(save(Settings{}, file));
  auto before = read_file(file.path);
  NoKeys none;
  auto result = save(with_logged_in_account("tok"), ConfigFile{file.path, &none});
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("no key here"), std::string::npos);
  EXPECT_EQ(read_file(file.path), before);
  EXPECT_TRUE(save(Settings{}, ConfigFile{file.path, &none}));  // no token, no key needed
}

TEST_F(ConfigFixture, SavedTextIsTheWholeRecord) {
  Settings s;
  s.set_language(i18n::Language::Kz);
  ASSERT_TRUE(save(s, file));
  auto text = read_file(file.path);
  EXPECT_EQ(text, settings_to_json(s, [](const std::string& t) { return t; }));
  EXPECT_EQ(text.back(), '}');
}

}  // namespace
}  // namespace orvel_nuv::config
