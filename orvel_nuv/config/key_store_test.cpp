#include "orvel_nuv/config/key_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "qelt2/core/testing/file_mode.h"
#include "qelt2/core/testing/temp_dir.h"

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

TEST(FileKeyStore, DamagedKeyFileIsAnErrorAndStays) {
  TempDir dir;
  auto path = dir / "token.key";
  write_file(path, "short");
  auto key = FileKeyStore(path).key();
  ASSERT_FALSE(key);
  EXPECT_NE(key.error().find("damaged"), std::string::npos);
  EXPECT_EQ(read_file(path), "short");
}

// Without a reachable session bus the process store must not wait: it keeps the key in the
// data directory.
TEST(DefaultKeyStore, FallsBackToTheKeyFileWithoutASecretService) {
  TempDir dir;
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  auto key = default_key_store().key();
  ASSERT_TRUE(key) << key.error();
  EXPECT_EQ(file_mode(dir / "orvel-nuv/token.key"), 0600u);
  EXPECT_EQ(*FileKeyStore(dir / "orvel-nuv/token.key").key(), *key);
}

}  // namespace
}  // namespace orvel_nuv::config
