#include "orvel_nuv/config/broken_file.h"

#include <gtest/gtest.h>

#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::config {
namespace {

using qelt2::testing::read_file;
using qelt2::testing::TempDir;
using qelt2::testing::write_file;

TEST(BrokenFile, MovesAsideUnderTheUtcTimeWithoutReplacingEarlierCopies) {
  TempDir dir;
  auto path = dir / "config.json";
  auto when = std::chrono::sys_days{std::chrono::year{2026} / 12 / 27} + std::chrono::hours{15} +
              std::chrono::minutes{4} + std::chrono::seconds{5};

  write_file(path, "first");
  auto first = keep_broken_file(path, when);
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(first->filename(), "config.json.broken-20261227T150405Z");

  write_file(path, "second");
  auto second = keep_broken_file(path, when);
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(second->filename(), "config.json.broken-20261227T150405Z-2");

  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(read_file(*first), "first");
  EXPECT_EQ(read_file(*second), "second");
  EXPECT_EQ(std::filesystem::status(*first).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(BrokenFile, MissingFileIsAnError) {
  TempDir dir;
  EXPECT_FALSE(keep_broken_file(dir / "config.json", std::chrono::system_clock::now()));
}

}  // namespace
}  // namespace orvel_nuv::config
