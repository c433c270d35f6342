/*
 * Tests how TexturePool reuses, ages, resizes and releases its entries, against a fake device
 * whose list of created objects can be counted. The fixture gives each test a fresh 320 × 200
 * pool, and its frame() helper runs one cycle in order: acquire, release, advance the frame
 * counter, trim.
 */
#include "qelt2/gpu/texture_pool.h"

#include <gtest/gtest.h>

#include "qelt2/core/testing/log_capture.h"
#include "qelt2/gpu/fake/fake_device.h"

namespace qelt2::gpu {
namespace {

struct PoolTest : ::testing::Test {
  // Must stay above `pool`, whose initializer already creates a layout and a sampler on it.
  fake::FakeDevice device;
  TexturePool pool{device.create_bind_group_layout("TexturePool BGL", {{0, BindingType::Texture},
                                                                       {1, BindingType::Sampler}}),
                   device.create_sampler({"TexturePool Sampler"}), TextureFormat::Rgba8Unorm, {320, 200}};

  // One frame taking `count` entries, released together, then advanced and trimmed.
  void frame(std::size_t count) {
    // Entries are held until all are taken; released one by one, the same entry could be handed
    // out again and the pool would not grow to `count`.
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; i < count; ++i) taken.push_back(pool.acquire(device));
    pool.release(taken);
    pool.advance_frame();
    pool.trim();
  }
};

TEST_F(PoolTest, EntriesAreReusedAcrossFrames) {
  frame(2);
  ASSERT_EQ(pool.entries().size(), 2u);
  const auto first = pool.entry(0).texture;
  const auto created = device.created.size();
  frame(2);
  EXPECT_EQ(device.created.size(), created);
  EXPECT_EQ(pool.entry(0).texture, first);
  EXPECT_EQ(pool.entry(0).texture->desc.size, (Extent{320, 200}));
  EXPECT_EQ(pool.entry(0).texture->desc.label, "TexturePool Entry");
}

TEST_F(PoolTest, GrowingBeyondSixWarnsOncePerNewEntry) {
  testing::LogCapture log("qelt2::gpu::texture_pool");
  frame(6);
  EXPECT_TRUE(log.messages().empty());
  // Six entries are free for reuse, so only the seventh is new and one message is expected.
  frame(7);
  EXPECT_EQ(log.messages(), std::vector<std::string>{"TexturePool: growing beyond target size 6 (now 7)"});
}

TEST_F(PoolTest, IdleEntriesGoAfter120Frames) {
  frame(1);  // released at frame 0
  // Each frame(0) only ages the pool: 1 + 118 calls bring the counter to 119, one frame short of
  // the limit.
  for (int i = 0; i < 118; ++i) frame(0);
  EXPECT_EQ(pool.frame(), 119u);
  EXPECT_EQ(pool.entries().size(), 1u);
  frame(0);  // frame 120: idle for 120 frames
  EXPECT_TRUE(pool.entries().empty());
}

TEST_F(PoolTest, EntriesInUseSurviveTrim) {
  const std::size_t held = pool.acquire(device);
  // Well past the 120 frames after which an idle entry goes.
  for (int i = 0; i < 200; ++i) {
    pool.advance_frame();
    pool.trim();
  }
  EXPECT_EQ(pool.entries().size(), 1u);
  EXPECT_TRUE(pool.entry(held).in_use);
}

TEST_F(PoolTest, ResizeRebuildsOnlyForANewSize) {
  frame(3);
  const auto before = pool.entry(1).texture;
  pool.resize(device, 320, 200);
  EXPECT_EQ(pool.entry(1).texture, before);
  // The height of 0 is raised to 1, as the size check below shows.
  pool.resize(device, 640, 0);
  ASSERT_EQ(pool.entries().size(), 3u);
  EXPECT_NE(pool.entry(1).texture, before);
  EXPECT_EQ(pool.entry(1).texture->desc.size, (Extent{640, 1}));
  EXPECT_FALSE(pool.entry(1).in_use);
}

TEST_F(PoolTest, ReleaseIgnoresIndicesPastTheList) {
  // Index 5 lies past the one-entry list and must not keep index 0 from being released.
  const std::size_t taken[] = {pool.acquire(device), 5};
  pool.release(taken);
  EXPECT_FALSE(pool.entry(0).in_use);
}

}  // namespace
}  // namespace qelt2::gpu
