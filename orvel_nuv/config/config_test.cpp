#include "orvel_nuv/config/config.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>

#include "orvel_nuv/config/key_store.h"
#include "orvel_nuv/config/settings_json.h"
#include "qelt2/async_runtime/manual_wall_clock.h"
#include "qelt2/core/testing/file_mode.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::config {
namespace {

using qelt2::testing::read_file;
using qelt2::testing::TempDir;
using qelt2::testing::write_file;

class NoKeys final : public KeyStore {
 public:
  qelt2::expected<TokenKey, std::string> key() override { return qelt2::unexpected(std::string("no key here")); }
  qelt2::expected<TokenKey, std::string> existing_key() override { return key(); }
  qelt2::expected<void, std::string> discard() override { return {}; }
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
                           std::string("{\"theme\":\"\xff\"}"), std::string("[1]")}) {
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

// An address written by hand or by an older build loses its user name and password at load:
// the file is rewritten without them and the log says so once, without them.
TEST_F(ConfigFixture, UserInformationInSavedAddressesIsDroppedAtLoad) {
  const std::pair<std::string, std::string> files[] = {
      {R"({"servers":[{"id":"s","name":"http:/user:secret@meters.example:20070","url":"http:/user:secret@meters.example:20070",
          "accounts":[{"id":"a","username":"op"}],"active_account_id":"a"}],"active_server_id":"s",
          "server_url":"https://user:secret@old.example/"})",
       "http://meters.example:20070"},
      {R"({"server_url":"HTTP://user:secret@old.example/api"})", "http://old.example/api"},
  };
  for (const auto& [text, clean] : files) {
    write_config(text);
    std::size_t logged = 0;
    Settings settings;
    {
      qelt2::testing::LogCapture log("orvel_nuv::config::settings");
      settings = load(file);
      for (const std::string& line : log.messages()) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        logged += line.find("удалены имя пользователя и пароль") != std::string::npos;
      }
    }
    EXPECT_EQ(logged, 1u) << text;
    ASSERT_EQ(settings.servers.size(), 1u) << text;
    EXPECT_EQ(settings.servers[0].url, clean);
    EXPECT_EQ(settings.active_server().url, clean);
    const std::string saved = read_file(file.path);
    EXPECT_EQ(saved.find("secret"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("user:"), std::string::npos) << saved;
    for (const SavedAccount& account : settings.servers[0].accounts) EXPECT_EQ(account.username, "op");
    qelt2::testing::LogCapture again("orvel_nuv::config::settings");
    EXPECT_EQ(load(file).servers, settings.servers);
    EXPECT_TRUE(again.messages().empty());
  }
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

// While the key cannot be used the account needs a new login, but the stored token stays in
// the file through unrelated saves, and opens again once the key is back. No new key replaces
// the old one meanwhile.
TEST_F(ConfigFixture, TokenThatCannotBeOpenedNowStaysInTheFile) {
  auto key_path = dir / "data/token.key";
  auto elsewhere = dir / "elsewhere.key";
  struct Fault {
    const char* what;
    std::function<void()> apply;
  } faults[] = {
      {"empty key file", [&] { write_file(key_path, ""); }},
      {"31 bytes", [&] { write_file(key_path, std::string(31, 'k')); }},
      {"33 bytes", [&] { write_file(key_path, std::string(33, 'k')); }},
      {"missing", [] {}},
      {"symlinked", [&] { std::filesystem::create_symlink(elsewhere, key_path); }},
      {"another key", [&] { write_file(key_path, std::string(32, 'k')); }},
  };
  auto settings = with_logged_in_account("tok");
  for (const auto& fault : faults) {
    ASSERT_TRUE(save(settings, file));
    auto stored = read_file(file.path);
    auto sealed_at = stored.find("\"enc:v1:");
    auto sealed = stored.substr(sealed_at, stored.find('"', sealed_at + 1) - sealed_at);
    std::filesystem::rename(key_path, elsewhere);
    fault.apply();
    auto loaded = load(file);
    ASSERT_EQ(loaded.servers.size(), 1u) << fault.what;
    EXPECT_EQ(loaded.servers[0].accounts[0].auth_token, std::nullopt) << fault.what;
    EXPECT_EQ(loaded.servers[0].accounts[0].display_name, "Operator");
    loaded.set_theme_mode(true);
    ASSERT_TRUE(save(loaded, file)) << fault.what;
    EXPECT_NE(read_file(file.path).find(sealed), std::string::npos) << fault.what;

    std::filesystem::remove(key_path);
    std::filesystem::rename(elsewhere, key_path);
    EXPECT_EQ(load(file).active_server().token, "tok") << fault.what;
  }
}

// A new login replaces the kept stored form; logging out removes it from the file.
TEST_F(ConfigFixture, KeptTokenGivesWayToANewLoginOrALogout) {
  ASSERT_TRUE(save(with_logged_in_account("old"), file));
  std::filesystem::rename(dir / "data/token.key", dir / "old.key");
  auto loaded = load(file);
  auto logged_out = loaded;
  logged_out.forget_active_token();
  ASSERT_TRUE(save(logged_out, file));
  EXPECT_EQ(read_file(file.path).find("enc:v1:"), std::string::npos);

  loaded.remember_login("http://meter:20070", "new", "operator", std::nullopt);
  ASSERT_TRUE(save(loaded, file));
  EXPECT_EQ(load(file).active_server().token, "new");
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

TEST_F(ConfigFixture, ARecordTooLargeToBeReadBackIsNotSavedAndTheOldFileStays) {
  ASSERT_TRUE(save(with_logged_in_account("tok"), file));
  const auto before = read_file(file.path);
  Settings huge = with_logged_in_account("tok");
  huge.servers[0].name = std::string(std::size_t{5} << 20, 'n');
  const auto result = save(huge, file);
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("more than a configuration may take"), std::string::npos) << result.error();
  EXPECT_EQ(read_file(file.path), before);
  const Settings loaded = load(file);
  ASSERT_EQ(loaded.servers.size(), 1u);
  EXPECT_EQ(loaded.active_server().token, "tok");
  EXPECT_TRUE(broken_copies().empty());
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

namespace orvel_nuv::config {
namespace {

// A FIFO, a device behind a link and a file far too large are broken files: the start neither
// blocks nor reads without end.
TEST_F(ConfigFixture, FileThatIsNoSmallRegularFileIsBroken) {
  std::function<void()> makers[] = {
      [&] { ASSERT_EQ(::mkfifo(file.path.c_str(), 0600), 0); },
      [&] { std::filesystem::create_symlink("/dev/zero", file.path); },
      [&] { write_file(file.path, "{\"theme\":\"" + std::string(5u << 20, 'x') + "\"}"); },
  };
  std::filesystem::create_directories(file.path.parent_path());
  for (auto& make : makers) {
    make();
    EXPECT_EQ(load(file), Settings{});
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file.path)));
    ASSERT_EQ(broken_copies().size(), 1u);
    std::filesystem::remove(broken_copies()[0]);
  }
}

// A linked config is saved through the link; a broken linked one is moved aside without
// touching the mode of what the link points to.
TEST_F(ConfigFixture, LinkedConfigIsSavedThroughTheLink) {
  auto target = dir / "dotfiles/config.json";
  std::filesystem::create_directories(target.parent_path());
  std::filesystem::create_directories(file.path.parent_path());
  write_file(target, "{}");
  std::filesystem::create_symlink("../../dotfiles/config.json", file.path);
  Settings s;
  s.set_theme_mode(true);
  ASSERT_TRUE(save(s, file));
  EXPECT_TRUE(std::filesystem::is_symlink(file.path));
  EXPECT_EQ(load(file).theme, "light");
  EXPECT_EQ(read_file(target), read_file(file.path));

  write_file(target, "{");
  ::chmod(target.c_str(), 0644);
  EXPECT_EQ(load(file), Settings{});
  ASSERT_EQ(broken_copies().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_symlink(broken_copies()[0]));
  struct stat info{};
  ::stat(target.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(ConfigFixture, TemporariesOfKilledSavesAreRemovedAtLoad) {
  write_config("{}");
  auto old_one = file.path.parent_path() / ".config.json.tmp-0123456789abcdef";
  auto fresh = file.path.parent_path() / ".config.json.tmp-fedcba9876543210";
  write_file(old_one, "{\"half");
  write_file(fresh, "{\"half");
  std::filesystem::last_write_time(old_one, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  load(file);
  EXPECT_FALSE(std::filesystem::exists(old_one));
  EXPECT_TRUE(std::filesystem::exists(fresh));  // may belong to a save running right now
}

// One cosmetic field of the wrong type takes its default; servers and accounts stay, the file
// as it was is kept aside and the repaired one saved.
TEST_F(ConfigFixture, WrongTypedFieldTakesItsDefaultAndTheRestIsKept) {
  auto good = with_logged_in_account("tok");
  good.set_theme_mode(true);
  ASSERT_TRUE(save(good, file));
  auto text = read_file(file.path);
  auto broken = text;
  broken.replace(broken.find("\"fullscreen\": false"), 19, "\"fullscreen\": 1");
  write_config(broken);

  auto loaded = load(file);
  EXPECT_EQ(loaded, good);
  ASSERT_EQ(broken_copies().size(), 1u);
  EXPECT_EQ(read_file(broken_copies()[0]), broken);
  EXPECT_EQ(load(file), good);
}

// A number no field can hold takes that field's default, as a wrong type does.
TEST_F(ConfigFixture, NumberOutOfRangeTakesItsFieldsDefaultAndTheServersStay) {
  const auto good = with_logged_in_account("tok");
  ASSERT_TRUE(save(good, file));
  const auto text = read_file(file.path);
  const std::vector<std::string> numbers = {"1e999", "-1e999", std::string(400, '9'), "18446744073709551616", "-1"};
  for (const std::string& number : numbers) {
    SCOPED_TRACE(number);
    for (const auto& copy : broken_copies()) std::filesystem::remove(copy);
    auto broken = text;
    broken.replace(broken.find("\"ping_interval_secs\": 60"), 24, "\"ping_interval_secs\": " + number);
    broken.insert(1, "\n  \"unknown\": 1e999,");
    write_config(broken);
    EXPECT_EQ(load(file), good);
    ASSERT_EQ(broken_copies().size(), 1u);
    EXPECT_EQ(read_file(broken_copies()[0]), broken);
  }
}

}  // namespace
}  // namespace orvel_nuv::config
