/*
 * Exercises the image store from request to upload, with real temporary files and in-memory
 * images, and the decode pool's thread limit. Background decodes are driven by settle(), which
 * polls as the frame renderer would; raw pixels, URLs and a pool without threads are checked with
 * no poll at all. Log captures are set up before the requests, since messages are part of what is
 * tested.
 */
#include "qelt2/gpu/image_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "qelt2/core/testing/log_capture.h"
#include "qelt2/gpu/decode_pool.h"
#include "qelt2/gpu/testing/image_encoders.h"
#include "qelt2/testing/wait_until.h"

namespace qelt2::gpu {
namespace {

using testing::Bytes;

SharedBytes share(Bytes bytes) { return std::make_shared<const Bytes>(std::move(bytes)); }

// The returned path doubles as the image's key in the store.
std::string write_temp(const std::string& name, const Bytes& bytes) {
  const auto path = std::filesystem::path(::testing::TempDir()) / name;
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // decode can open it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path.string();
}

// Polls until the key leaves the loading state (decoding runs on other threads).
ImageState settle(ImageStore& store, const std::string& key) {
  ImageState state = ImageState::Loading;
  qelt2::testing::wait_until([&] {
    store.poll();
    const ImageEntry* entry = store.find_entry(key);
    // A key without an entry counts as still loading. If the wait gives up, Loading is returned
    // and the caller's comparison fails.
    if (entry) state = entry->state;
    return state != ImageState::Loading;
  });
  return state;
}

TEST(ImageStore, AFileLoadsOnceAndBecomesReadyAfterAPoll) {
  ImageStore store;
  const std::string path = write_temp("store-ok.png", testing::encode_png(testing::quadrants(4, 2), 4, 2));
  const auto [id, state] = store.request(ImageSource::Path{path});
  EXPECT_GE(id, 1u);
  EXPECT_EQ(state, ImageState::Loading);
  // A second request during the load must find the first entry, not start another decode; the
  // single upload below confirms it.
  EXPECT_EQ(store.request(ImageSource::Path{path}).first, id);
  ASSERT_EQ(settle(store, path), ImageState::Ready);
  EXPECT_EQ(store.request(ImageSource::Path{path}), std::pair(id, ImageState::Ready));
  EXPECT_EQ(*store.find_entry(path), (ImageEntry{id, 4, 2, ImageState::Ready}));
  const auto uploads = store.take_uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].id, id);
  // PNG is lossless, so the pixels must come back exactly.
  EXPECT_EQ(uploads[0].pixels, testing::quadrants(4, 2));
  EXPECT_TRUE(store.take_uploads().empty());
}

TEST(ImageStore, SourcesWithTheSameKeyShareOneEntry) {
  ImageStore store;
  const auto first = store.request(ImageSource::Rgba{"logo", share(Bytes(16, 255)), 2, 2});
  // These three bytes are no image, but they are never decoded: the key already has a Ready entry.
  const auto second = store.request(ImageSource::Bytes{"logo", share({1, 2, 3})});
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.second, ImageState::Ready);
  EXPECT_EQ(store.entries().size(), 1u);
  EXPECT_NE(store.request(ImageSource::Path{"other"}).first, first.first);
}

TEST(ImageStore, RgbaIsReadyAtOnceAndAShortBufferFails) {
  ImageStore store;
  qelt2::testing::LogCapture log("qelt2::gpu::image_store");
  // 2 × 3 pixels at 4 bytes each make exactly the 24 bytes required, the smallest buffer accepted.
  const auto ready = store.request(ImageSource::Rgba{"pixels", share(Bytes(2 * 3 * 4, 7)), 2, 3});
  EXPECT_EQ(ready.second, ImageState::Ready);
  const auto uploads = store.take_uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].width, 2u);
  EXPECT_EQ(uploads[0].pixels.size(), 24u);
  EXPECT_EQ(store.request(ImageSource::Rgba{"short", share(Bytes(10)), 2, 3}).second, ImageState::Failed);
  EXPECT_EQ(log.count("Failed to decode image 'short': RGBA data too small: 10 < 24"), 1u);
  EXPECT_TRUE(store.take_uploads().empty());
}

TEST(ImageStore, MissingCorruptAndOversizedImagesEndFailedWithTheirMessages) {
  ImageStore store;
  qelt2::testing::LogCapture log("qelt2::gpu::image_store");
  const std::string missing = (std::filesystem::path(::testing::TempDir()) / "no-such-image.png").string();
  // Starts like a PNG but ends after ten bytes, so reading succeeds and decoding fails.
  const std::string corrupt = write_temp("store-corrupt.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0});
  // One row of 9000 pixels is a valid file whose width alone passes the 8192 limit.
  const std::string huge = write_temp("store-huge.png", testing::encode_png(testing::quadrants(9000, 1), 9000, 1));
  for (const auto& path : {missing, corrupt, huge}) {
    // Even a missing file is Loading at first, because it is read on the pool and the failure
    // arrives through poll().
    EXPECT_EQ(store.request(ImageSource::Path{path}).second, ImageState::Loading);
    EXPECT_EQ(settle(store, path), ImageState::Failed) << path;
    EXPECT_EQ(store.request(ImageSource::Path{path}).second, ImageState::Failed);
  }
  // Requested twice but logged once: the second request only reads the failed entry.
  EXPECT_EQ(log.count("Failed to read image file '" + missing + "': No such file or directory"), 1u);
  EXPECT_EQ(log.count("Failed to decode image '" + huge +
                      "': The image dimensions (9000 × 1) exceed the limit of 8192 × 8192"),
            1u);
  const auto messages = log.messages();
  // Only the prefix is compared, as the rest of the message is the decoder's own wording.
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
    return m.starts_with("Failed to decode image '" + corrupt + "': ");
  }));
  EXPECT_TRUE(store.take_uploads().empty());
}

TEST(ImageStore, UrlsAreReportedLoadingOnceThenFailed) {
  ImageStore store;
  qelt2::testing::LogCapture log("qelt2::gpu::image_store");
  const auto first = store.request(ImageSource::Url{"https://example.org/a.png"});
  EXPECT_EQ(first.second, ImageState::Loading);
  // Same id, but now the stored state shows; the warning is still logged just once.
  EXPECT_EQ(store.request(ImageSource::Url{"https://example.org/a.png"}), std::pair(first.first, ImageState::Failed));
  EXPECT_EQ(log.count("Image URL loading requires 'image-network' feature. Image 'https://example.org/a.png' will "
                      "not load."),
            1u);
}

// Twelve jobs on two threads: the peak must reach 2, showing they run in parallel, and never pass
// it.
TEST(ImageStore, DecodesRunOnABoundedPool) {
  DecodePool pool(2);
  std::atomic<int> running = 0;
  std::atomic<int> peak = 0;
  std::atomic<int> done = 0;
  std::atomic<bool> open = false;
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(pool.submit([&] {
      const int now = ++running;
      int seen = peak;
      // Raises the peak to `now` unless another thread has set it as high; a failed exchange
      // reloads `seen` and tries again.
      while (now > seen && !peak.compare_exchange_weak(seen, now)) {
      }
      // The first decodes hold their threads until both are seen running.
      qelt2::testing::wait_until([&] { return open.load(); });
      --running;
      ++done;
    }));
  const bool both_running = qelt2::testing::wait_until([&] { return running == 2; });
  // Opened before the assertion, so that a failure does not leave the jobs waiting for it.
  open = true;
  ASSERT_TRUE(both_running);
  ASSERT_TRUE(qelt2::testing::wait_until([&] { return done == 12; }));
  EXPECT_EQ(peak, 2);
}

TEST(ImageStore, WithoutADecodingThreadAnImageFailsInsteadOfLoadingForever) {
  DecodePool no_threads(0);
  ImageStore store(no_threads);
  // The image itself is valid, so only the refused job can make it fail, and it does so without a
  // poll.
  const auto [id, state] = store.request(ImageSource::Bytes{"k", share(testing::encode_png(testing::quadrants(2, 2), 2, 2))});
  EXPECT_EQ(state, ImageState::Failed);
  EXPECT_EQ(store.find_entry("k")->state, ImageState::Failed);
}

TEST(ImageStore, ABytesSourceDecodesOnThePool) {
  ImageStore store;
  const auto [id, state] = store.request(ImageSource::Bytes{"webp", share(testing::encode_webp(testing::quadrants(6, 6), 6, 6))});
  EXPECT_EQ(state, ImageState::Loading);
  EXPECT_EQ(settle(store, "webp"), ImageState::Ready);
  // Checks id, size and state, not the pixels.
  EXPECT_EQ(*store.find_entry("webp"), (ImageEntry{id, 6, 6, ImageState::Ready}));
}

}  // namespace
}  // namespace qelt2::gpu
