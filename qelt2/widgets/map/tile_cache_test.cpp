/*
 * Runs the cache on real files in temporary folders and checks the index bytes, the order across
 * restarts, eviction, and loading from damaged or incomplete folders. Where a test needs the index
 * written at the end of a run, the cache sits in an inner block, because its destructor joins the
 * loading and writes the file. Bodies can be short text, since put stores them undecoded; a
 * successful get needs a real image.
 */
#include "qelt2/widgets/map/tile_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fmt/format.h>

#include <fstream>

#include "qelt2/core/read_file.h"
#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/widgets/map/testing/tile_server.h"

namespace qelt2::widgets::map {
namespace {

namespace fs = std::filesystem;
using gpu::TileKey;
using testing::png_body;
using testing::tile_colour;

// The span borrows the text: a temporary string lasts just to the end of the full expression,
// which covers a put call.
std::span<const std::uint8_t> bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A file that cannot be read gives an empty string, which fails a comparison with expected bytes.
std::string hex_of_file(const fs::path& path) {
  const auto content = read_whole_file(path);
  std::string hex;
  for (const auto byte : content.value_or(std::vector<std::uint8_t>{})) hex += fmt::format("{:02x}", byte);
  return hex;
}

void write_raw(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

TEST(TileCache, TheIndexIsOldestFirstTenByteLittleEndianRecords) {
  qelt2::testing::TempDir dir;
  const std::string tile = png_body({1, 2, 3}, 4);
  {
    TileCache cache(dir.path());
    cache.put({1, 2, 3, 0}, bytes(tile));
    cache.put({-1, 0x01020304, 19, 7}, bytes(tile));
    cache.put({1, 2, 3, 0}, bytes(tile));  // used again: moves to the newest place
  }
  // y = 0x01020304 shows the byte order and x = -1 the sign; z = 19 is 13 in hex.
  EXPECT_EQ(hex_of_file(dir.path() / "index.bin"),
            "ffffffff" "04030201" "13" "07"
            "01000000" "02000000" "03" "00");
  EXPECT_EQ(TileCache::read_index(dir.path()), (std::vector<TileKey>{{-1, 0x01020304, 19, 7}, {1, 2, 3, 0}}));
}

TEST(TileCache, TilesSurviveARestartAndReadsMoveThemToTheNewestPlace) {
  qelt2::testing::TempDir dir;
  {
    TileCache cache(dir.path());
    cache.put({0, 0, 1, 0}, bytes(png_body(tile_colour(0, 0, 1))));
    // At 300 pixels a side this tile is stored as it is and resampled when read.
    cache.put({1, 0, 1, 0}, bytes(png_body(tile_colour(1, 0, 1), 300)));
  }
  {
    TileCache cache(dir.path());
    const auto resized = cache.get({1, 0, 1, 0});
    ASSERT_TRUE(resized);
    ASSERT_EQ(resized->size(), 256u * 256 * 4);
    // Red of the centre pixel, row 128 and column 128: x = 1 gives 1 * 40 + 20 = 60.
    EXPECT_EQ((*resized)[4 * (128 * 256 + 128)], tile_colour(1, 0, 1).r);
    const auto first = cache.get({0, 0, 1, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[1], tile_colour(0, 0, 1).g);
    // A miss must not add its key, which the index check below would show.
    EXPECT_FALSE(cache.get({5, 5, 5, 0}));
  }
  // The reads came in the opposite order to the puts, so the records are swapped.
  EXPECT_EQ(TileCache::read_index(dir.path()), (std::vector<TileKey>{{1, 0, 1, 0}, {0, 0, 1, 0}}));
}

TEST(TileCache, TheFolderIsPrivateAndFilesAreWrittenWhole) {
  qelt2::testing::TempDir dir;
  const auto root = dir.path() / "tiles";
  TileCache cache(root);
  cache.put({3, 4, 5, 2}, bytes("body"));
  struct stat info {};
  ASSERT_EQ(::stat(root.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(cache.tile_path({3, 4, 5, 2}), root / "2" / "5" / "3_4.png");
  EXPECT_EQ(hex_of_file(root / "2" / "5" / "3_4.png"), "626f6479");
  for (const auto& entry : fs::recursive_directory_iterator(root))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

TEST(TileCache, EvictsTheLeastRecentlyUsedByCountAndBytes) {
  qelt2::testing::TempDir dir;
  TileCache by_count(dir.path() / "count", {.max_entries = 2});
  // The third put makes three entries, one over the limit, so x = 0 goes.
  for (int x = 0; x < 3; ++x) by_count.put({x, 0, 2, 0}, bytes("abc"));
  EXPECT_FALSE(fs::exists(by_count.tile_path({0, 0, 2, 0})));
  EXPECT_TRUE(fs::exists(by_count.tile_path({2, 0, 2, 0})));
  EXPECT_EQ(by_count.entry_count(), 2u);

  TileCache by_bytes(dir.path() / "bytes", {.max_bytes = 10});
  by_bytes.put({0, 0, 2, 0}, bytes("123456"));
  // 6 + 4 = 10 bytes only reaches the limit; eviction needs more than it.
  by_bytes.put({1, 0, 2, 0}, bytes("1234"));
  by_bytes.put({0, 0, 2, 0}, bytes("12"));  // replaced: the total is corrected, nothing evicted
  EXPECT_EQ(by_bytes.total_bytes(), 6u);
  // The replaced tile is now the newest, so at 6 + 6 = 12 bytes the 4-byte tile goes and 8 remain.
  by_bytes.put({2, 0, 2, 0}, bytes("123456"));
  EXPECT_EQ(by_bytes.total_bytes(), 8u);
  EXPECT_FALSE(fs::exists(by_bytes.tile_path({1, 0, 2, 0})));
}

TEST(TileCache, LoadingDropsRepeatsAdoptsStrayFilesAndKeepsTheBounds) {
  qelt2::testing::TempDir dir;
  const auto root = dir.path();
  // Builds records by hand, so the test does not lean on the cache's own writer.
  auto record = [](TileKey k) {
    std::string r;
    for (auto v : {k.x, k.y})
      for (int s = 0; s < 32; s += 8) r.push_back(static_cast<char>(static_cast<std::uint32_t>(v) >> s & 0xFF));
    return r + static_cast<char>(k.z) + static_cast<char>(k.provider_id);
  };
  write_raw(root / "index.bin", record({1, 1, 1, 0}) + record({2, 2, 2, 0}) + record({1, 1, 1, 0}));
  write_raw(root / "0" / "1" / "1_1.png", "aaaa");
  write_raw(root / "0" / "3" / "7_-2.png", "bbbb");  // written before a crash, never indexed
  write_raw(root / "0" / "3" / "notes.txt", "x");
  {
    TileCache cache(root, {.max_entries = 2});
    cache.wait_until_loaded();
    // {2, 2, 2} has no file but counts; the stray tile is adopted as the oldest and evicted.
    EXPECT_EQ(cache.entry_count(), 2u);
    // Only 1_1.png counts: the key without a file has no size, and the evicted stray's bytes are
    // taken off.
    EXPECT_EQ(cache.total_bytes(), 4u);
    EXPECT_FALSE(fs::exists(root / "0" / "3" / "7_-2.png"));
  }
  // Nothing was read or stored, yet the index is rewritten, because loading dropped a repeat and
  // evicted a tile.
  EXPECT_EQ(TileCache::read_index(root), (std::vector<TileKey>{{2, 2, 2, 0}, {1, 1, 1, 0}}));
}

TEST(TileCache, ABrokenIndexIsEmptyAndTheIndexIsAlsoWrittenWhileRunning) {
  qelt2::testing::TempDir dir;
  write_raw(dir.path() / "index.bin", std::string(25, '\1'));
  EXPECT_TRUE(TileCache::read_index(dir.path()).empty());
  TileCache cache(dir.path(), {.index_every = 2});
  // Until loading is done, changes do not write the index, so the check while running would depend
  // on timing.
  cache.wait_until_loaded();
  EXPECT_EQ(cache.entry_count(), 0u);
  cache.put({0, 0, 0, 0}, bytes("a"));
  // The second change reaches index_every and writes the index while the cache is still alive.
  cache.put({1, 0, 0, 0}, bytes("b"));
  EXPECT_EQ(TileCache::read_index(dir.path()).size(), 2u);
}

// An index longer than the cache could have written is not read: a huge corrupt one costs a
// look at its size, and the tiles on disk are adopted instead.
TEST(TileCache, AnIndexLongerThanTheLimitsAllowIsNotRead) {
  qelt2::testing::TempDir dir;
  {
    TileCache cache(dir.path());
    cache.put({0, 0, 0, 0}, bytes("a"));
    cache.put({1, 0, 0, 0}, bytes("b"));
  }
  // Five records take 50 bytes: a limit of 2 allows 40 and refuses them, a limit of 3 allows 60.
  write_raw(dir.path() / "index.bin", std::string(5 * 10, '\0'));
  EXPECT_TRUE(TileCache::read_index(dir.path(), 2).empty());
  // All five records hold the same key; read_index keeps repeats, and only loading drops them.
  EXPECT_EQ(TileCache::read_index(dir.path(), 3).size(), 5u);
  TileCache cache(dir.path(), {.max_entries = 2});
  cache.wait_until_loaded();
  EXPECT_EQ(cache.entry_count(), 2u);
}

}  // namespace
}  // namespace qelt2::widgets::map
