#include "qelt2/core/read_file.h"

#include <gtest/gtest.h>

#include "qelt2/core/testing/temp_dir.h"

namespace qelt2 {
namespace {

TEST(ReadWholeFile, GivesEveryByteOrTheSystemsReason) {
  testing::TempDir dir;
  std::string large(200'000, '\0');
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

}  // namespace
}  // namespace qelt2
