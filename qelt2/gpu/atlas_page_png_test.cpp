// Renders glyphs of three scripts into the atlas page, writes the page as a PNG file and
// checks the file's pixels where the glyphs were placed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qelt2/core/read_file.h"
#include "qelt2/core/utf8.h"
#include "qelt2/gpu/image_decode.h"
#include "qelt2/gpu/testing/image_encoders.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::gpu {
namespace {

struct Placed {
  char32_t c;
  text::GlyphInfo info;
};

TEST(AtlasPage, LatinCyrillicAndEmojiGlyphsLandInThePngOfThePage) {
  text::testing::pin_packaged_fonts();
  text::FontAtlas atlas(std::nullopt);
  std::vector<Placed> placed;
  const std::string_view text = "Hello Привет 😀🎉🚀";
  // The loop has no step of its own: decode_at moves offset past the character it read, one byte
  // for a Latin letter, two for a Cyrillic one and four for an emoji.
  for (size_t offset = 0; offset < text.size();) {
    const char32_t c = utf8::decode_at(text, offset);
    const auto key = atlas.glyph_for_char(c, 32);
    ASSERT_TRUE(key) << static_cast<std::uint32_t>(c);
    const text::GlyphInfo info = *atlas.glyph_info(*key);
    // The two spaces have no pixels to look for, which leaves 5 + 6 + 3 = 14 glyphs.
    if (info.width > 0) placed.push_back({c, info});
  }
  ASSERT_EQ(placed.size(), 14u);

  const std::vector<std::uint8_t> page(atlas.pixels().data().begin(), atlas.pixels().data().end());
  const auto path = std::filesystem::path(::testing::TempDir()) / "glyph-atlas-page.png";
  {
    const auto png = testing::encode_png(page, text::FONT_ATLAS_SIZE, text::FONT_ATLAS_SIZE);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  }
  // The pixels are checked after a trip through the file, so the encoder and the decoder are
  // tested along with the atlas.
  const auto bytes = read_whole_file(path);
  ASSERT_TRUE(bytes) << bytes.error();
  const auto decoded = decode_image(*bytes);
  ASSERT_TRUE(decoded) << decoded.error();
  ASSERT_EQ(decoded->width, text::FONT_ATLAS_SIZE);

  // Rows are stored top first with four bytes per pixel, so pixel (1, 0) starts at byte 4.
  const auto pixel = [&](std::uint32_t x, std::uint32_t y) {
    return &decoded->rgba[(static_cast<size_t>(y) * text::FONT_ATLAS_SIZE + x) * 4];
  };
  for (std::uint32_t x = 0; x < text::FONT_ATLAS_SIZE; ++x) EXPECT_EQ(pixel(x, 0)[3], 0) << "border at " << x;
  for (const auto& [c, info] : placed) {
    // The uv values are fractions of the page, so multiplying by the page size gives the glyph's
    // first pixel.
    const auto x0 = static_cast<std::uint32_t>(info.uv_x * text::FONT_ATLAS_SIZE);
    const auto y0 = static_cast<std::uint32_t>(info.uv_y * text::FONT_ATLAS_SIZE);
    unsigned covered = 0, coloured = 0;
    for (std::uint32_t y = y0; y < y0 + info.height; ++y)
      for (std::uint32_t x = x0; x < x0 + info.width; ++x) {
        const std::uint8_t* p = pixel(x, y);
        covered += p[3] > 0;
        // A covered pixel counts as coloured when its red, green and blue differ; plain text
        // glyphs must have none of these.
        coloured += p[3] > 0 && (p[0] != p[1] || p[1] != p[2]);
      }
    // More than a tenth of the box must be covered: over 40 pixels for a 20 by 20 glyph.
    EXPECT_GT(covered, info.width * info.height / 10) << static_cast<std::uint32_t>(c);
    // The three emoji lie above 0x1F300 and the letters far below it.
    EXPECT_EQ(info.is_color, c >= 0x1F300) << static_cast<std::uint32_t>(c);
    if (info.is_color) EXPECT_GT(coloured, covered / 2) << static_cast<std::uint32_t>(c);
    else EXPECT_EQ(coloured, 0u) << static_cast<std::uint32_t>(c);
  }
}

}  // namespace
}  // namespace qelt2::gpu
