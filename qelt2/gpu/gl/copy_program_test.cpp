/*
 * Copies a texture holding known bytes onto an offscreen surface and reads it back through a real
 * GL device. One test expects the whole texture to arrive unchanged in both sRGB and plain
 * formats, the other that pixels outside the area stay cleared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qelt2/gpu/command_encoder.h"
#include "qelt2/gpu/testing/draw_harness.h"

namespace qelt2::gpu::gl {
namespace {

// With 256 columns, a row holds each byte value once per channel.
constexpr Extent SIZE{256, 2};

// Every byte value in every channel, another order in each row.
std::vector<std::uint8_t> every_byte() {
  std::vector<std::uint8_t> pixels;
  for (std::uint32_t y = 0; y < SIZE.height; ++y) {
    for (std::uint32_t x = 0; x < SIZE.width; ++x) {
      // The second row runs backwards, so rows that arrive swapped are noticed.
      const auto v = static_cast<std::uint8_t>(y == 0 ? x : 255 - x);
      // The product wraps at 256, so 100 becomes 700 - 512 = 188; as 7 is odd, all 256 values
      // still occur.
      pixels.insert(pixels.end(), {v, static_cast<std::uint8_t>(v * 7), static_cast<std::uint8_t>(255 - v),
                                   static_cast<std::uint8_t>(v ^ 0x5a)});
    }
  }
  return pixels;
}

std::vector<std::uint8_t> copied(Device& device, TextureFormat format, const ScissorRect& area) {
  auto source = device.create_texture(
      {"Copy Source", SIZE, format, TextureUsage::TextureBinding | TextureUsage::CopyDst | TextureUsage::CopySrc});
  const std::vector<std::uint8_t> pixels = every_byte();
  device.write_texture_rows(*source, 0, SIZE.height, std::as_bytes(std::span(pixels)));
  OffscreenSurface surface(device, SIZE, format);
  CommandEncoder encoder("Copy Encoder");
  // Clearing to zero gives pixels outside the copied area a known value, and the pass is ended
  // before the copy is recorded.
  encoder.begin_render_pass("Clear Pass", *surface.current_texture(), ColorValue{0, 0, 0, 0}).end();
  encoder.copy_texture_to_view(source, *surface.current_texture(), area);
  device.submit(encoder.finish());
  return device.read_texture(*surface.texture());
}

TEST(CopyProgram, CopiesEveryStoredByteOntoAViewThatPresents) {
  QELT_REQUIRE_GL(h);
  for (const TextureFormat format : {TextureFormat::Rgba8UnormSrgb, TextureFormat::Rgba8Unorm}) {
    EXPECT_EQ(copied(*h->device, format, {0, 0, SIZE.width, SIZE.height}), every_byte()) << is_srgb(format);
  }
}

TEST(CopyProgram, CopiesOnlyItsAreaCountedFromTheTop) {
  QELT_REQUIRE_GL(h);
  // Columns 10 to 29 of the lower row; counting from the bottom would hit the upper row instead.
  const std::vector<std::uint8_t> result = copied(*h->device, TextureFormat::Rgba8UnormSrgb, {10, 1, 20, 1});
  const std::vector<std::uint8_t> source = every_byte();
  for (std::uint32_t y = 0; y < SIZE.height; ++y) {
    for (std::uint32_t x = 0; x < SIZE.width; ++x) {
      // Pixel (10, 1) starts at byte (256 + 10) * 4 = 1064.
      const std::size_t at = (std::size_t{y} * SIZE.width + x) * 4;
      const bool inside = y == 1 && x >= 10 && x < 30;
      for (std::size_t c = at; c < at + 4; ++c) {
        ASSERT_EQ(result[c], inside ? source[c] : 0) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace qelt2::gpu::gl
