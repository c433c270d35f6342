/*
 * Tests the tile atlas through its public interface: the order in which slots are filled and
 * evicted, the copied pixels, the texture coordinates, removal by provider and the rows reported
 * for upload. Most tests rely on a new atlas giving out slots 0, 1, 2 and so on, so the number of
 * inserts tells which slot a tile lies in.
 */
#include "qelt2/gpu/tile_atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "qelt2/core/testing/log_capture.h"

namespace qelt2::gpu {
namespace {

std::vector<std::uint8_t> tile(std::uint8_t value) { return std::vector<std::uint8_t>(TILE_BYTES, value); }

// Different n give different keys; the negative row also takes the hash through signed values.
TileKey key(int n, std::uint8_t provider = 0) { return TileKey{n, -n, 3, provider}; }

TEST(TileAtlas, SlotsFillInOrderAndTheLeastRecentTileGivesUpItsSlot) {
  TileAtlas atlas;
  for (int n = 0; n < 64; ++n) EXPECT_EQ(atlas.insert(key(n), tile(1))->index, static_cast<std::uint64_t>(n));
  ASSERT_TRUE(atlas.get(key(0)));  // tile 0 is now the most recent; tile 1 the least
  EXPECT_EQ(atlas.insert(key(64), tile(2))->index, 1u);
  EXPECT_FALSE(atlas.get(key(1)));
  EXPECT_TRUE(atlas.get(key(0)));
  // The failed lookup of tile 1 changed no order, so tile 2 is now the oldest.
  EXPECT_EQ(atlas.insert(key(65), tile(2))->index, 2u);
}

TEST(TileAtlas, SlotNineIsColumnOneRowOne) {
  TileAtlas atlas;
  TileSlot slot;
  for (int n = 0; n < 10; ++n) slot = *atlas.insert(key(n), tile(1));
  // Column 9 % 8 = 1 and row 9 / 8 = 1, each 256 / 2048 = 0.125 from the edge.
  EXPECT_EQ(slot, (TileSlot{9, 0.125f, 0.125f, 0.125f, 0.125f}));
  EXPECT_EQ(*atlas.get(key(9)), slot);
}

TEST(TileAtlas, TilesAreCopiedIntoTheirSlotRowByRow) {
  TileAtlas atlas;
  // The 100 bytes past a full tile must be ignored.
  std::vector<std::uint8_t> rgba(TILE_BYTES + 100);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i / 1024);  // the row number
  // The tenth tile lands in slot 9, whose top left pixel is (256, 256).
  for (int n = 0; n < 10; ++n) ASSERT_TRUE(atlas.insert(key(n), n == 9 ? rgba : tile(0)));
  for (std::uint32_t r : {0u, 17u, 255u}) {
    EXPECT_EQ(atlas.pixels().at(256, 256 + r)[0], static_cast<std::uint8_t>(r));
    // The alpha byte of the tile's last pixel in that row, so a copy that is too short shows up.
    EXPECT_EQ(atlas.pixels().at(511, 256 + r)[3], static_cast<std::uint8_t>(r));
  }
  // The first pixel of slot 10, which must stay untouched.
  EXPECT_EQ(atlas.pixels().at(512, 256)[0], 0);
}

TEST(TileAtlas, AResidentTileIsNeitherCopiedNorMoved) {
  TileAtlas atlas;
  const TileSlot slot = *atlas.insert(key(5), tile(9));
  // Taking the upload clears the dirty state, so the check below sees only the second insert.
  ASSERT_TRUE(atlas.pixels().take_upload());
  EXPECT_EQ(*atlas.insert(key(5), tile(200)), slot);
  EXPECT_FALSE(atlas.dirty());
  EXPECT_EQ(atlas.pixels().at(0, 0)[0], 9);
}

TEST(TileAtlas, RemovingAProviderFreesExactlyItsSlots) {
  TileAtlas atlas;
  // Odd n belong to provider 7 and so fill slots 1, 3 and 5.
  for (int n = 0; n < 6; ++n) ASSERT_TRUE(atlas.insert(key(n, n % 2 ? 7 : 1), tile(1)));
  atlas.remove_provider(7);
  for (int n = 0; n < 6; ++n) EXPECT_EQ(atlas.get(key(n, n % 2 ? 7 : 1)).has_value(), n % 2 == 0) << n;
  EXPECT_EQ(atlas.insert(key(10), tile(1))->index, 1u);
  EXPECT_EQ(atlas.insert(key(11), tile(1))->index, 3u);
  EXPECT_EQ(atlas.insert(key(12), tile(1))->index, 5u);
  // The gaps are filled, so the next tile takes slot 6, the first never used.
  EXPECT_EQ(atlas.insert(key(13), tile(1))->index, 6u);
}

TEST(TileAtlas, MoreThanSixtyFourTilesInOneFrameEvictTilesOfThatFrame) {
  TileAtlas atlas;
  for (int n = 0; n < 70; ++n) ASSERT_TRUE(atlas.insert(key(n), tile(1)));
  // 70 tiles in 64 slots push out the six oldest, 0 to 5.
  for (int n = 0; n < 6; ++n) EXPECT_FALSE(atlas.get(key(n)));
  for (int n = 6; n < 70; ++n) EXPECT_TRUE(atlas.get(key(n)));
}

TEST(TileAtlas, TooLittleDataIsRefusedWithoutChangingAnything) {
  TileAtlas atlas;
  qelt2::testing::LogCapture log("qelt2::gpu::tile_atlas");
  const auto result = atlas.insert(key(1), std::vector<std::uint8_t>(1000, 1));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "Tile RGBA data too small: 1000 < 262144");
  EXPECT_EQ(log.count("Tile RGBA data too small: 1000 < 262144"), 1u);
  EXPECT_FALSE(atlas.get(key(1)));
  EXPECT_FALSE(atlas.dirty());
  // Slot 0 is still free, so the refused insert used up none.
  EXPECT_EQ(atlas.insert(key(2), tile(1))->index, 0u);
}

TEST(TileAtlas, UploadsOnlyTheRowsOfChangedSlots) {
  TileAtlas atlas;
  EXPECT_FALSE(atlas.pixels().take_upload());
  for (int n = 0; n < 17; ++n) ASSERT_TRUE(atlas.insert(key(n), tile(1)));
  // Drops the rows marked by the first 17 tiles, leaving only those of the next insert.
  atlas.pixels().take_upload();
  ASSERT_TRUE(atlas.insert(key(40), tile(1)));  // slot 17: row 2
  const auto upload = atlas.pixels().take_upload();
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->y, 512u);
  EXPECT_EQ(upload->height, 256u);
  // Whole page rows are uploaded: 2,048 pixels of 4 bytes make 8,192 bytes a row.
  EXPECT_EQ(upload->data.size(), 256u * 8192);
}

}  // namespace
}  // namespace qelt2::gpu
