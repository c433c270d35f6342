/*
 * Encodes small images in memory, decodes them with `decode_image` and checks pixels, sizes and
 * error texts. One table of formats drives both the round trip and the size limit, so a format
 * added there gets both tests. The other tests aim at single checks inside the decoders: cut data,
 * headers that claim too much, the JPEG scan count, CMYK and GIF transparency. Where several
 * checks could refuse a file, the exact message shows which one did.
 */
#include "qelt2/gpu/image_decode.h"

#include <gtest/gtest.h>

#include <functional>

#include "qelt2/gpu/testing/hostile_images.h"
#include "qelt2/gpu/testing/image_encoders.h"

namespace qelt2::gpu {
namespace {

using testing::Bytes;
using Encoder = std::function<Bytes(const Bytes&, std::uint32_t, std::uint32_t)>;

// One row of the round trip: `encode` takes RGBA pixels, width and height, and `tolerance` is the
// largest difference allowed per channel.
struct Format {
  const char* name;
  Encoder encode;
  int tolerance;  // lossy formats drift a little
};

// GIF stores palette indices, so each pixel is turned into one: red counts 1 and green 2. Yellow
// (255, 255, 0) gives 3, the palette's last entry, and blue gives 0. The palette's order must
// follow this sum, and only the four quadrant colours survive it.
Bytes gif_of(const Bytes& rgba, std::uint32_t width, std::uint32_t height) {
  // The four quadrant colours as a palette.
  std::vector<GifColorType> palette = {{0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 0}};
  std::vector<std::uint8_t> indices(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < indices.size(); ++i)
    indices[i] = static_cast<std::uint8_t>((rgba[i * 4] ? 1 : 0) + (rgba[i * 4 + 1] ? 2 : 0));
  return testing::encode_gif(indices, palette, static_cast<int>(width), static_cast<int>(height));
}

const Format FORMATS[] = {
    {"png", testing::encode_png, 0},
    {"jpeg", [](const Bytes& rgba, std::uint32_t w, std::uint32_t h) { return testing::encode_jpeg(rgba, w, h); }, 8},
    {"gif", gif_of, 0},
    {"webp", testing::encode_webp, 0},
};

TEST(ImageDecoding, EachFormatDecodesToRgba) {
  const Bytes source = testing::quadrants(16, 12);
  for (const auto& format : FORMATS) {
    const auto decoded = decode_image(format.encode(source, 16, 12));
    ASSERT_TRUE(decoded) << format.name << ": " << decoded.error();
    EXPECT_EQ(decoded->width, 16u) << format.name;
    EXPECT_EQ(decoded->height, 12u) << format.name;
    ASSERT_EQ(decoded->rgba.size(), source.size()) << format.name;
    // Sample the middle of each quadrant.
    for (const auto& [x, y] : {std::pair{3, 2}, {12, 2}, {3, 9}, {12, 9}})
      for (int c = 0; c < 4; ++c) {
        // Four bytes per pixel and 16 pixels per row: the point (12, 2) starts at byte (2 × 16 +
        // 12) × 4 = 176.
        const size_t i = (static_cast<size_t>(y) * 16 + x) * 4 + c;
        EXPECT_NEAR(decoded->rgba[i], source[i], format.tolerance) << format.name << " " << x << "," << y;
      }
  }
}

TEST(ImageDecoding, OversizedImagesAreRefusedFromTheirHeader) {
  // One pixel too wide and only one row high, so the width alone must cause the refusal.
  const Bytes wide = testing::quadrants(MAX_IMAGE_DIMENSION + 1, 1);
  for (const auto& format : FORMATS) {
    const auto decoded = decode_image(format.encode(wide, MAX_IMAGE_DIMENSION + 1, 1));
    ASSERT_FALSE(decoded) << format.name;
    EXPECT_EQ(decoded.error(), "The image dimensions (8193 × 1) exceed the limit of 8192 × 8192") << format.name;
  }
  // The limit itself is still allowed: 8192 passes where 8193 does not.
  EXPECT_TRUE(decode_image(testing::encode_png(testing::quadrants(MAX_IMAGE_DIMENSION, 1), MAX_IMAGE_DIMENSION, 1)));
}

TEST(ImageDecoding, BrokenDataIsAnErrorNotACrash) {
  const Bytes png = testing::encode_png(testing::quadrants(8, 8), 8, 8);
  const Bytes jpeg = testing::encode_jpeg(testing::quadrants(8, 8), 8, 8);
  const Bytes gif = gif_of(testing::quadrants(8, 8), 8, 8);
  const Bytes webp = testing::encode_webp(testing::quadrants(8, 8), 8, 8);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The first two match no signature; the others keep theirs and must fail inside their own
  // decoder. The cut webp still has the 12 bytes of its container header, but fewer bytes in all
  // than the size written there.
  const Case cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"png cut in its header", Bytes(png.begin(), png.begin() + 40)},
      {"png cut in its data", Bytes(png.begin(), png.end() - 20)},
      {"jpeg header only", Bytes(jpeg.begin(), jpeg.begin() + 20)},
      {"gif cut", Bytes(gif.begin(), gif.begin() + 30)},
      {"webp cut", Bytes(webp.begin(), webp.begin() + 20)},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_image(c.bytes);
    ASSERT_FALSE(decoded) << c.name;
    // Some of these texts come from the image libraries, so only their presence is checked.
    EXPECT_FALSE(decoded.error().empty()) << c.name;
  }
  EXPECT_EQ(decode_image(Bytes{'h', 'i'}).error(), "The image format could not be determined");
}

// Files of a few dozen bytes whose headers claim the largest size are refused before any
// pixel buffer is made; the same shapes at a size their data can hold still decode.
TEST(ImageDecoding, HeadersClaimingMoreThanTheirDataAreRefused) {
  // Exactly the largest side, so that the check of the dimensions passes and the later ones have
  // to refuse.
  const std::uint32_t max = MAX_IMAGE_DIMENSION;
  Bytes cut_webp = testing::encode_webp(testing::quadrants(64, 64), 64, 64);
  // The size in the container's header stays as it was and now reaches two bytes past the end.
  cut_webp.resize(cut_webp.size() - 2);
  struct Case {
    const char* name;
    Bytes bytes;
    std::string error;
  };
  // At 8192 × 8192 the least data asked for is 8137 bytes for a PNG, 131072 for a JPEG that is not
  // arithmetic-coded, 16384 for a GIF and 1024 for a still WebP. The animated canvas is refused
  // whatever its data: three buffers of that size exceed `MAX_DECODE_BYTES`.
  const Case refused[] = {
      {"png without data", testing::png_without_data(max, max),
       "The image data is too short for its dimensions (8192 × 8192)"},
      {"jpeg header", testing::jpeg_claiming(max, max), "The image data is too short for its dimensions (8192 × 8192)"},
      {"gif canvas", testing::gif_canvas(max, max), "The image data is too short for its dimensions (8192 × 8192)"},
      {"animated webp canvas", testing::animated_webp_canvas(max, max),
       "The animation canvas (8192 × 8192) is too large for its data"},
      {"webp cut short", cut_webp, "The WebP data is cut short"},
      {"still webp header", testing::still_webp_claiming(max, max),
       "The image data is too short for its dimensions (8192 × 8192)"},
  };
  for (const auto& c : refused) {
    const auto decoded = decode_image(c.bytes);
    ASSERT_FALSE(decoded) << c.name;
    EXPECT_EQ(decoded.error(), c.error) << c.name << " of " << c.bytes.size() << " bytes";
  }
  // 64 × 64 is 4096 pixels, which the limit of 4096 pixels per byte grants to a single byte.
  const Case decoded[] = {
      {"gif canvas", testing::gif_canvas(64, 64), ""},
      {"animated webp canvas", testing::animated_webp_canvas(64, 64), ""},
  };
  for (const auto& c : decoded) {
    const auto image = decode_image(c.bytes);
    ASSERT_TRUE(image) << c.name << ": " << image.error();
    EXPECT_EQ(image->width, 64u) << c.name;
    EXPECT_EQ(image->height, 64u) << c.name;
  }
}

// Every scan of a progressive JPEG is a pass over the whole image: the count is limited.
TEST(ImageDecoding, JpegScanCountIsLimited) {
  EXPECT_TRUE(decode_image(testing::progressive_jpeg_with_empty_scans(64, 64, 3)));
  // Up to 64 scans are allowed, so the empty ones alone would still fit; the file is refused
  // because it holds more scans than these.
  const auto decoded = decode_image(testing::progressive_jpeg_with_empty_scans(64, 64, MAX_JPEG_SCANS));
  ASSERT_FALSE(decoded);
  EXPECT_EQ(decoded.error(), "The JPEG has more than 64 scans");
}

TEST(ImageDecoding, CmykJpegBecomesRgb) {
  // Inverted CMYK: red is no cyan and full magenta and yellow, no black.
  Bytes cmyk;
  // 64 equal pixels fill one 8 × 8 block. Each colour is multiplied by black and divided by 255:
  // (255 × 255 + 127) / 255 gives 255 for red, and the zeros stay 0.
  for (int i = 0; i < 64; ++i) cmyk.insert(cmyk.end(), {255, 0, 0, 255});
  const auto decoded = decode_image(testing::encode_jpeg(cmyk, 8, 8, JCS_CMYK));
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_NEAR(decoded->rgba[0], 255, 4);
  EXPECT_NEAR(decoded->rgba[1], 0, 4);
  EXPECT_NEAR(decoded->rgba[2], 0, 4);
  // Alpha is set after decoding and not carried by the JPEG, so it is exact where the colours may
  // drift.
  EXPECT_EQ(decoded->rgba[3], 255);
}

TEST(ImageDecoding, GifTransparencyBecomesAlpha) {
  const std::vector<GifColorType> palette = {{10, 20, 30}, {200, 100, 50}};
  const auto decoded = decode_image(testing::encode_gif({0, 1, 1, 0}, palette, 2, 2, /*transparent=*/0));
  ASSERT_TRUE(decoded) << decoded.error();
  // Pixels with the transparent index are skipped and keep the canvas's zeros, so the palette's
  // (10, 20, 30) must not appear.
  EXPECT_EQ(decoded->rgba, (Bytes{0, 0, 0, 0, 200, 100, 50, 255, 200, 100, 50, 255, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace qelt2::gpu
