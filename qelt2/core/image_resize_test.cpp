#include "qelt2/core/image_resize.h"

#include <gtest/gtest.h>

#include <array>

namespace qelt2 {
namespace {

std::vector<std::uint8_t> solid(std::uint32_t width, std::uint32_t height, std::array<std::uint8_t, 4> rgba) {
  std::vector<std::uint8_t> pixels;
  for (std::uint32_t i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
  return pixels;
}

TEST(Lanczos3Resize, FlatColourStaysFlatAtAnySize) {
  const auto source = solid(17, 9, {10, 200, 30, 255});
  for (const auto& [w, h] : {std::pair{3u, 2u}, {17u, 9u}, {40u, 31u}}) {
    const auto resized = resize_lanczos3(source, 17, 9, w, h);
    ASSERT_EQ(resized.size(), size_t{w} * h * 4);
    for (size_t i = 0; i < resized.size(); i += 4) {
      EXPECT_NEAR(resized[i], 10, 1);
      EXPECT_NEAR(resized[i + 1], 200, 1);
      EXPECT_NEAR(resized[i + 3], 255, 1);
    }
  }
}

TEST(Lanczos3Resize, TransparentPixelsDoNotDarkenEdges) {
  // Left half transparent black, right half opaque white.
  std::vector<std::uint8_t> source;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::uint8_t v = x < 4 ? 0 : 255;
      source.insert(source.end(), {v, v, v, v});
    }
  const auto resized = resize_lanczos3(source, 8, 8, 3, 3);
  for (size_t i = 0; i < resized.size(); i += 4)
    if (resized[i + 3] > 8) {
      EXPECT_GE(resized[i], 240) << i / 4;
    }
}

TEST(Lanczos3Resize, EmptyOrShortInputGivesNothing) {
  EXPECT_TRUE(resize_lanczos3({}, 0, 0, 4, 4).empty());
  EXPECT_TRUE(resize_lanczos3(solid(2, 2, {1, 2, 3, 4}), 2, 2, 0, 3).empty());
  EXPECT_TRUE(resize_lanczos3(solid(2, 1, {1, 2, 3, 4}), 2, 2, 1, 1).empty());
}

}  // namespace
}  // namespace qelt2
