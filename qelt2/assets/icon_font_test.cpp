#include "qelt2/assets/icon_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace qelt2::assets {
namespace {

TEST(EmbeddedAssets, IconFontHoldsTheFileBytesAndATrailingZero) {
  std::ifstream in(QELT2_ICON_FONT_PATH, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(MATERIAL_ICONS_FONT.size(), file.size());
  EXPECT_TRUE(std::equal(file.begin(), file.end(), MATERIAL_ICONS_FONT.begin(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
  EXPECT_EQ(MATERIAL_ICONS_FONT.data()[MATERIAL_ICONS_FONT.size()], 0);
}

}  // namespace
}  // namespace qelt2::assets
