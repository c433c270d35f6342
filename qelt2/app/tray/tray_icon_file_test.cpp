#include "qelt2/app/tray/tray_icon_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "qelt2/core/testing/temp_dir.h"
#include "qelt2/gpu/rgba_png.h"
#include "qelt2/gpu/testing/hostile_images.h"
#include "qelt2/testing/child_process.h"

namespace qelt2::app::tray {
namespace {

namespace images = gpu::testing;

std::string text_of(const images::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The icon goes through the checked decoder: headers claiming a huge size fail before any
// pixel is made, icons above the cap fail too, and nothing is left behind. Run in a process
// of its own: GLib keeps the first runtime folder it reads for the rest of the process.
TEST(TrayIconFileChild, HugeOrOversizedIconsAreRefused) {
  if (!testing::is_child_test("TrayIconFileChild.HugeOrOversizedIconsAreRefused")) GTEST_SKIP();
  testing::TempDir runtime;
  ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  const std::pair<images::Bytes, std::string> refused[] = {
      {images::png_without_data(46341, 46341),
       "The image dimensions (46341 × 46341) exceed the limit of 1024 × 1024"},
      {images::png_without_data(65535, 65535),
       "The image dimensions (65535 × 65535) exceed the limit of 1024 × 1024"},
      {images::encode_png(images::quadrants(MAX_TRAY_ICON_SIZE + 1, 2), MAX_TRAY_ICON_SIZE + 1, 2),
       "The image dimensions (1025 × 2) exceed the limit of 1024 × 1024"},
      // A large icon whose data is all there is refused from its header too.
      {images::encode_png(images::quadrants(2048, 2048), 2048, 2048),
       "The image dimensions (2048 × 2048) exceed the limit of 1024 × 1024"},
  };
  for (const auto& [bytes, error] : refused) {
    auto file = TrayIconFile::write(text_of(bytes));
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error(), error);
  }
  EXPECT_TRUE(std::filesystem::is_empty(runtime.path()));

  const images::Bytes pixels = images::quadrants(16, 12);
  auto file = TrayIconFile::write(text_of(images::encode_png(pixels, 16, 12)));
  ASSERT_TRUE(file) << file.error();
  struct stat info{};
  ASSERT_EQ(::stat(file->path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  auto written = gpu::read_png(file->path());
  ASSERT_TRUE(written);
  EXPECT_EQ(written->width, 16u);
  EXPECT_EQ(written->pixels, pixels);
}

TEST(TrayIconFile, HugeOrOversizedIconsAreRefused) {
  EXPECT_EQ(testing::run_test_in_child("TrayIconFileChild.HugeOrOversizedIconsAreRefused", {}), 0);
}

}  // namespace
}  // namespace qelt2::app::tray
