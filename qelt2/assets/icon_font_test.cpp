#include "qelt2/assets/icon_font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "qelt2/core/read_file.h"

namespace qelt2::assets {
namespace {

TEST(EmbeddedAssets, IconFontHoldsTheFileBytesAndATrailingZero) {
  const auto file = read_whole_file(QELT2_ICON_FONT_PATH);
  ASSERT_TRUE(file) << file.error();
  ASSERT_FALSE(file->empty());
  ASSERT_EQ(MATERIAL_ICONS_FONT.size(), file->size());
  EXPECT_TRUE(std::equal(file->begin(), file->end(), MATERIAL_ICONS_FONT.begin()));
  EXPECT_EQ(MATERIAL_ICONS_FONT.data()[MATERIAL_ICONS_FONT.size()], 0);
}

}  // namespace
}  // namespace qelt2::assets
