/*
 * Runs read_whole_file on real files in a temporary directory and compares the bytes or the exact
 * error text.
 */
#include "qelt2/core/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "qelt2/core/testing/temp_dir.h"

namespace qelt2 {
namespace {

TEST(ReadWholeFile, GivesEveryByteOrTheSystemsReason) {
  testing::TempDir dir;
  std::string large(200'000, '\0');
  // As 7 is odd, i * 7 cut to a char takes each of the 256 byte values once before it repeats, so
  // NUL, newline and high bytes are all read back.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7);
  testing::write_file(dir / "large", large);
  testing::write_file(dir / "empty", "");

  const auto read = read_whole_file(dir / "large");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(std::string(read->begin(), read->end()), large);
  EXPECT_EQ(read_whole_file(dir / "empty"), std::vector<std::uint8_t>{});
  EXPECT_EQ(read_whole_file(dir / "missing").error(), "No such file or directory");
  EXPECT_EQ(read_whole_file(dir.path()).error(), "Is a directory");
}

TEST(ReadWholeFile, NeverBlocksOnAFifoNorReadsPastItsBound) {
  testing::TempDir dir;
  // Nothing opens this FIFO for writing, so a blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(read_whole_file(dir / "fifo").error(), "not a regular file");
  EXPECT_EQ(read_whole_file("/dev/zero").error(), "not a regular file");
  testing::write_file(dir / "five", "12345");
  // The bound is inclusive: five bytes fail at 4 and pass at 5.
  EXPECT_EQ(read_whole_file(dir / "five", 4).error(), "larger than 4 bytes");
  EXPECT_TRUE(read_whole_file(dir / "five", 5));
}

}  // namespace
}  // namespace qelt2
