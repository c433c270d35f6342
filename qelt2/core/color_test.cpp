#include "qelt2/core/color.h"

#include <gtest/gtest.h>

namespace qelt2 {
namespace {

void expect_color_near(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(SrgbToLinear, UsesTheTransferFunction) {
  const Color linear = srgb_to_linear({255, 128, 10, 51});
  EXPECT_FLOAT_EQ(linear.r, 1.0f);
  EXPECT_NEAR(linear.g, 0.2158605f, 1e-6f);
  EXPECT_NEAR(linear.b, (10.0f / 255.0f) / 12.92f, 1e-7f);  // below the 0.04045 knee
  EXPECT_FLOAT_EQ(linear.a, 0.2f);                          // alpha is never converted
  EXPECT_EQ(srgb_to_linear({0, 0, 0, 0}), (Color{0, 0, 0, 0}));
}

TEST(ColorFromHex, ReadsLiteralsAndToleratesBadOnes) {
  struct Case {
    const char* text;
    Rgba8 srgb;
  };
  const Case cases[] = {
      {"#F9FAFB", {0xF9, 0xFA, 0xFB, 255}},
      {"e5e7eb", {0xE5, 0xE7, 0xEB, 255}},
      {"##E5E7EB", {0xE5, 0xE7, 0xEB, 255}},
      {"#11223380", {0x11, 0x22, 0x33, 0x80}},
      {"#1122337", {0x11, 0x22, 0x33, 255}},  // seven digits: no alpha pair
      {"#zz2233", {0, 0x22, 0x33, 255}},      // a pair that does not read counts as 0
      {"#112233zz", {0x11, 0x22, 0x33, 255}}, // ... and an alpha pair as 255
      {"#fa0", {0xFF, 0xAA, 0x00, 255}},
      {"#fa08", {0xFF, 0xAA, 0x00, 0x88}},
      {"#12", {0x12, 0, 0, 255}},             // short texts never read past their end
      {"#12345", {0x12, 0x34, 0, 255}},
      {"#", {0, 0, 0, 255}},
      {"", {0, 0, 0, 255}},
      {"#\xC3\xA9\xC3\xA9\xC3\xA9", {0, 0, 0, 255}},
  };
  for (const auto& c : cases) expect_color_near(Color::from_hex(c.text), srgb_to_linear(c.srgb), c.text);
}

}  // namespace
}  // namespace qelt2
