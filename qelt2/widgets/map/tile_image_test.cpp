#include "qelt2/widgets/map/tile_image.h"

#include <gtest/gtest.h>

#include "qelt2/gpu/testing/hostile_images.h"

namespace qelt2::widgets::map {
namespace {

namespace images = gpu::testing;

// A 512² tile is resampled to the atlas size; a tile claiming more than 1024² is refused from
// its header, however much data it brings.
TEST(TileImage, LargeTilesAreResampledAndHugeOnesRefusedBeforeDecoding) {
  const auto tile = decode_tile(images::encode_png(images::quadrants(512, 512), 512, 512));
  ASSERT_TRUE(tile) << tile.error();
  EXPECT_EQ(tile->size(), std::size_t{256} * 256 * 4);

  const auto huge = decode_tile(images::encode_png(images::quadrants(2048, 2048), 2048, 2048));
  ASSERT_FALSE(huge);
  EXPECT_EQ(huge.error(), "The image dimensions (2048 × 2048) exceed the limit of 1024 × 1024");
}

}  // namespace
}  // namespace qelt2::widgets::map
