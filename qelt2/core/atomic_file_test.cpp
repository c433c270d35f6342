/*
 * Runs saves in temporary directories and checks content, permission bits and the number of
 * entries left. The entry count is what reveals a forgotten temporary file, since its random name
 * cannot be looked up. Failures are provoked with a file-size limit and with a plain file standing
 * where a directory is needed.
 */
#include "qelt2/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "qelt2/core/testing/file_mode.h"
#include "qelt2/core/testing/file_size_limit.h"
#include "qelt2/core/testing/temp_dir.h"

namespace qelt2 {
namespace {

using testing::file_mode;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

std::size_t entries_in(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(AtomicFile, CreatesPrivateDirectoriesAndFile) {
  TempDir dir;
  auto path = dir / "a/b/config.json";
  ASSERT_TRUE(write_file_atomically(path, "{}"));
  EXPECT_EQ(read_file(path), "{}");
  EXPECT_EQ(file_mode(path), 0600u);
  EXPECT_EQ(file_mode(dir / "a"), 0700u);
  EXPECT_EQ(file_mode(dir / "a/b"), 0700u);
  EXPECT_EQ(entries_in(dir / "a/b"), 1u);
}

TEST(AtomicFile, ReplacesTheWholeOldContent) {
  TempDir dir;
  auto path = dir / "config.json";
  // The old content is longer than the new, so an overwrite in place without truncation would
  // leave a tail of x.
  write_file(path, std::string(5000, 'x'));
  ::chmod(path.c_str(), 0644);
  ASSERT_TRUE(write_file_atomically(path, "short"));
  EXPECT_EQ(read_file(path), "short");
  // The mode comes from the new file, not from the 0644 of the one it replaced.
  EXPECT_EQ(file_mode(path), 0600u);
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

// A shared file gets what the umask leaves of 0666, also when it replaces a private one; the
// default stays private whatever the umask.
TEST(AtomicFile, SharedModeIsWhatTheUmaskLeaves) {
  TempDir dir;
  auto path = dir / "report.xlsx";
  write_file(path, "old");
  ::chmod(path.c_str(), 0600);
  struct Case {
    mode_t umask;
    mode_t shared;
  };
  for (const Case c : {Case{022, 0644}, Case{027, 0640}, Case{0, 0666}}) {
    // The umask belongs to the whole process, so it is put back before any ASSERT can leave the
    // test. For 027, 0666 loses the group write bit and all bits for others, giving 0640.
    const mode_t old_umask = ::umask(c.umask);
    const bool shared_written = bool(write_file_atomically(path, "new", SHARED_FILE_MODE));
    const mode_t shared = file_mode(path);
    const bool private_written = bool(write_file_atomically(dir / "private.json", "{}"));
    ::umask(old_umask);
    ASSERT_TRUE(shared_written && private_written);
    EXPECT_EQ(shared, c.shared) << std::oct << c.umask;
    EXPECT_EQ(file_mode(dir / "private.json"), 0600u) << std::oct << c.umask;
  }
  EXPECT_EQ(read_file(path), "new");
}

// A write that fails halfway (here: the file-size limit, as a full disk would) must leave the
// old file as it was and no temporary file behind.
TEST(AtomicFile, FailureBeforeTheRenameKeepsTheOldFile) {
  TempDir dir;
  auto path = dir / "config.json";
  write_file(path, "old content");

  std::optional<testing::FileSizeLimit> limit(std::in_place, 4096);
  ASSERT_TRUE(limit->applied());
  // 100000 bytes are far beyond the limit of 4096, so the save fails while writing, before the
  // rename is reached.
  auto result = write_file_atomically(path, std::string(100000, 'y'));
  limit.reset();

  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("cannot write"), std::string::npos) << result.error();
  EXPECT_EQ(read_file(path), "old content");
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(AtomicFile, DirectoryThatIsAFileIsAnError) {
  TempDir dir;
  write_file(dir / "blocker", "");
  // mkdir on the blocker reports EEXIST, which is tolerated; the check that the path is a
  // directory then produces the error.
  auto result = write_file_atomically(dir / "blocker/config.json", "{}");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find("blocker"), std::string::npos);
}

}  // namespace
}  // namespace qelt2
