/*
 * Checks the embedded logos against a fresh rasterisation of their documents, then the round trip
 * of the kept form, the choice by variant and the conversion to straight alpha. The death tests
 * run the failing call in a child process and match the message it leaves on stderr.
 */
#include "orvel_nuv/logos/logos.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "orvel_nuv/assets/logo_documents.h"
#include "orvel_nuv/logos/kept_logo.h"

namespace orvel_nuv::logos {
namespace {

TEST(Logos, BothAreRasterisedAtTheLogoHeight) {
  const RasterLogo& orvel = ORVEL_LOGO();
  EXPECT_EQ(orvel.width, 148u);  // 121 × 72 / 59 = 147.66, rounded up
  EXPECT_EQ(orvel.height, 72u);
  EXPECT_EQ(orvel.pixels.size(), 148u * 72u * 4u);
  const RasterLogo& ubo = UBO_LOGO();
  EXPECT_EQ(ubo.width, 72u);
  EXPECT_EQ(ubo.height, 72u);
  EXPECT_EQ(ubo.pixels.size(), 72u * 72u * 4u);
  // Addresses are compared, not contents: a second call has to return the same object.
  EXPECT_EQ(&ORVEL_LOGO(), &orvel) << "made once";
}

TEST(Logos, TheProgramKeepsTheDocumentsAsTheyRasterise) {
  const auto rasterised = [](std::span<const std::uint8_t> svg) {
    return svg_logo_pixmap({reinterpret_cast<const char*>(svg.data()), svg.size()});
  };
  // One side was rasterised by the build, the other is rasterised here, and a single differing
  // byte fails the test. The kept logos are held by pointer, so none is copied.
  for (const auto& [kept, svg] : {std::pair{&ORVEL_LOGO(), assets::ORVEL_LOGO_SVG}, std::pair{&UBO_LOGO(), assets::UBO_LOGO_SVG}}) {
    const RasterLogo logo = rasterised(svg);
    EXPECT_EQ(kept->width, logo.width);
    EXPECT_EQ(kept->height, logo.height);
    EXPECT_EQ(kept->pixels, logo.pixels);
  }
}

TEST(Logos, AKeptLogoComesBackAsItWasKept) {
  // Twelve distinct bytes for 3 × 1 pixels, with unequal sides, so that reordered pixels or a
  // swapped width and height would show.
  const RasterLogo logo{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 3, 1};
  const std::string bytes = kept_logo_bytes(logo);
  // The length is given because the text holds zero bytes; without it the string would end after
  // the first byte.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x03\0\0\0\x01\0\0\0", 8));
  const RasterLogo back = kept_logo({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  EXPECT_EQ(back.pixels, logo.pixels);
  EXPECT_EQ(back.width, 3u);
  EXPECT_EQ(back.height, 1u);
}

TEST(LogosDeathTest, KeptBytesOfTheWrongLengthStopTheProgram) {
  // Three bytes are less than a header; a 3 × 1 header asks for 12 pixel bytes and gets 4; the
  // last claims the largest size with no pixels. The literal is split before "1234" because `\0`
  // followed by 12 would be read as one octal escape.
  for (const std::string& bytes : {std::string("\x03\0\0"), std::string("\x03\0\0\0\x01\0\0\0" "1234", 12),
                                   std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8)}) {
    EXPECT_DEATH(kept_logo({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}), "Ошибка создания Pixmap");
  }
}

TEST(Logos, OnlyTheExactVariantOrvelPicksTheOrvelLogo) {
  EXPECT_EQ(&logo_for_variant("orvel"), &ORVEL_LOGO());
  // Case and a trailing space both count as a difference.
  for (const char* variant : {"ubo", "Orvel", "ORVEL", "", "orvel "}) {
    EXPECT_EQ(&logo_for_variant(variant), &UBO_LOGO()) << variant;
  }
}

// Both marks are white on a transparent ground: every covered pixel is white in straight
// alpha, and each logo has solid parts as well as empty ones.
TEST(Logos, MarksAreWhiteOnTransparent) {
  for (const RasterLogo* logo : {&ORVEL_LOGO(), &UBO_LOGO()}) {
    std::size_t opaque = 0;
    std::size_t clear = 0;
    for (std::size_t i = 0; i < logo->pixels.size(); i += 4) {
      const std::uint8_t alpha = logo->pixels[i + 3];
      if (alpha == 0) {
        ++clear;
        continue;
      }
      opaque += alpha == 255;
      // The margin below 255 allows for rounding when colours are multiplied by alpha and divided
      // again. ASSERT ends the test at the first bad pixel instead of reporting each one.
      for (std::size_t c = 0; c < 3; ++c) ASSERT_GE(logo->pixels[i + c], 250) << "pixel " << i / 4;
    }
    // Over a fifth of the pixels: for 72 × 72 that is more than 1036 of 5184.
    EXPECT_GT(opaque, logo->pixels.size() / 4 / 5);
    EXPECT_GT(clear, logo->pixels.size() / 4 / 5);
  }
}

TEST(Logos, PremultipliedPixelsBecomeStraightAlpha) {
  struct Case {
    std::array<std::uint8_t, 4> premultiplied;
    std::array<std::uint8_t, 4> straight;
  };
  // In the last case 50 / (100 / 255) is 127.5, truncated to 127, while 200 would give 510.
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      {{9, 8, 7, 0}, {9, 8, 7, 0}},                  // no coverage: bytes kept
      {{255, 0, 128, 255}, {255, 0, 128, 255}},      // opaque: unchanged
      {{128, 128, 128, 128}, {254, 254, 254, 128}},  // 254.99998 truncated
      {{200, 50, 100, 100}, {255, 127, 255, 100}},   // capped at 255
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> pixels(c.premultiplied.begin(), c.premultiplied.end());
    unpremultiply(pixels);
    EXPECT_EQ(pixels, std::vector<std::uint8_t>(c.straight.begin(), c.straight.end()));
  }
}

TEST(LogosDeathTest, ADocumentThatDoesNotParseStopsTheProgram) {
  // The tag is never closed, so parsing fails before any size is asked for.
  EXPECT_DEATH(svg_logo_pixmap("<svg"), "Ошибка парсинга SVG");
}

}  // namespace
}  // namespace orvel_nuv::logos
