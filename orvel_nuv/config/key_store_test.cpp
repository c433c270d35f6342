#include "orvel_nuv/config/key_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "orvel_nuv/config/testing/silent_bus.h"
#include "qelt2/core/testing/file_mode.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/testing/child_process.h"

namespace orvel_nuv::config {
namespace {

using qelt2::testing::file_mode;
using qelt2::testing::read_file;
using qelt2::testing::TempDir;
using qelt2::testing::write_file;

TEST(FileKeyStore, MakesAPrivateKeyOnceAndKeepsIt) {
  TempDir dir;
  auto path = dir / "data/orvel-nuv/token.key";
  auto first = FileKeyStore(path).key();
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(file_mode(path), 0600u);
  EXPECT_EQ(file_mode(path.parent_path()), 0700u);
  EXPECT_EQ(read_file(path).size(), 32u);
  auto second = FileKeyStore(path).key();
  ASSERT_TRUE(second);
  EXPECT_EQ(*first, *second);
}

// A first save killed midway leaves a temporary holding a key: old ones go at the next look-up,
// with or without a key file by then.
TEST(FileKeyStore, TemporariesOfKilledSavesAreRemovedAtLoad) {
  for (const bool key_exists : {false, true}) {
    TempDir dir;
    const auto path = dir / "token.key";
    if (key_exists) {
      ASSERT_TRUE(FileKeyStore(path).key());
    }
    const auto old_one = dir / ".token.key.tmp-0123456789abcdef";
    const auto fresh = dir / ".token.key.tmp-fedcba9876543210";
    write_file(old_one, std::string(32, 'k'));
    write_file(fresh, std::string(32, 'k'));
    std::filesystem::last_write_time(old_one, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    ASSERT_TRUE(FileKeyStore(path).key());
    EXPECT_FALSE(std::filesystem::exists(old_one)) << key_exists;
    EXPECT_TRUE(std::filesystem::exists(fresh)) << "may belong to a save running right now";
  }
}

TEST(FileKeyStore, DamagedKeyFileIsAnErrorAndStays) {
  TempDir dir;
  auto path = dir / "token.key";
  write_file(path, "short");
  auto key = FileKeyStore(path).key();
  ASSERT_FALSE(key);
  EXPECT_NE(key.error().find("damaged"), std::string::npos);
  EXPECT_EQ(read_file(path), "short");
}

// A key left open to others by an older client, or its folder, is made private before use;
// looking for the key when there is none makes nothing.
TEST(FileKeyStore, ExistingKeyIsMadePrivateAndNoneIsMadeWhenOnlyLookedFor) {
  TempDir dir;
  auto path = dir / "data/orvel-nuv/token.key";
  EXPECT_FALSE(FileKeyStore(path).existing_key());
  EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
  std::filesystem::create_directories(path.parent_path());
  write_file(path, std::string(32, 'k'));
  ::chmod(path.c_str(), 0644);
  ::chmod(path.parent_path().c_str(), 0755);
  auto key = FileKeyStore(path).existing_key();
  ASSERT_TRUE(key) << key.error();
  EXPECT_EQ((*key)[0], 'k');
  EXPECT_EQ(file_mode(path), 0600u);
  EXPECT_EQ(file_mode(path.parent_path()), 0700u);
}

// The process's store remembers its first answer: each case runs in a process of its own.
bool in_child(const char* name) { return qelt2::testing::is_child_test(std::string("DefaultKeyStoreChild.") + name); }
int run_in_child(const char* name) { return qelt2::testing::run_test_in_child(std::string("DefaultKeyStoreChild.") + name, {}); }

// A bus that takes the connection and never answers may hide a keyring: no key file is made
// for it, and the run goes on without a key.
TEST(DefaultKeyStoreChild, SilentSecretServiceMakesNoKeyFile) {
  if (!in_child("SilentSecretServiceMakesNoKeyFile")) GTEST_SKIP();
  TempDir dir;
  testing::SilentBus bus(dir / "bus");
  ASSERT_TRUE(bus.listening());
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  auto key = default_key_store().key();
  EXPECT_FALSE(key);
  EXPECT_FALSE(default_key_store().key());  // not asked again in this run
  EXPECT_FALSE(std::filesystem::exists(dir / "orvel-nuv/token.key"));
}

// Without a reachable session bus the process store must not wait: it keeps the key in the
// data directory.
TEST(DefaultKeyStoreChild, FallsBackToTheKeyFileWithoutASecretService) {
  if (!in_child("FallsBackToTheKeyFileWithoutASecretService")) GTEST_SKIP();
  TempDir dir;
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  auto key = default_key_store().key();
  ASSERT_TRUE(key) << key.error();
  EXPECT_EQ(file_mode(dir / "orvel-nuv/token.key"), 0600u);
  EXPECT_EQ(*FileKeyStore(dir / "orvel-nuv/token.key").key(), *key);
}

TEST(DefaultKeyStore, SilentSecretServiceMakesNoKeyFile) { EXPECT_EQ(run_in_child("SilentSecretServiceMakesNoKeyFile"), 0); }

TEST(DefaultKeyStore, FallsBackToTheKeyFileWithoutASecretService) {
  EXPECT_EQ(run_in_child("FallsBackToTheKeyFileWithoutASecretService"), 0);
}

}  // namespace
}  // namespace orvel_nuv::config
