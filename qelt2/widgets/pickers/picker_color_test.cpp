/*
 * Checks the picker colour's text form, its trip through HSV and its conversion to linear light.
 * Tables pin down single inputs, while a grid of colours shows that both round trips lose nothing.
 */
#include "qelt2/widgets/pickers/picker_color.h"

#include <gtest/gtest.h>

#include "qelt2/widgets/pickers/hsv.h"

namespace qelt2::widgets::pickers {
namespace {

TEST(PickerColor, ParseHexReadsSixOrEightDigits) {
  struct Case {
    const char* text;
    std::optional<PickerColor> expected;
  };
  // Several refused texts have the right length and fail on their characters: "0x1234" because x
  // is no hex digit, and the one ending in two non-ASCII bytes although six bytes follow its "#".
  // "+F+F+F" passes because each pair may carry one plus sign.
  for (const Case& c : {Case{"#FF8000", PickerColor{255, 128, 0, 255}}, Case{"ff800080", PickerColor{255, 128, 0, 128}},
                        Case{"##FF8000", PickerColor{255, 128, 0, 255}}, Case{"#1e90ff", PickerColor{30, 144, 255, 255}},
                        Case{"+F+F+F", PickerColor{15, 15, 15, 255}}, Case{"#FFF", std::nullopt},
                        Case{"#FF80001", std::nullopt}, Case{"#GG0000", std::nullopt}, Case{"", std::nullopt},
                        Case{"#", std::nullopt}, Case{"-10000", std::nullopt}, Case{"++0000", std::nullopt},
                        Case{"#FF80\xC3\xA9", std::nullopt}, Case{"0x1234", std::nullopt}}) {
    EXPECT_EQ(parse_hex(c.text), c.expected) << c.text;
  }
}

TEST(PickerColor, HexIsWrittenInUpperCaseWithoutAlpha) {
  EXPECT_EQ(format_hex({255, 128, 0, 7}), "#FF8000");
  EXPECT_EQ(format_hex({0x80, 0x80, 0x80, 255}), "#808080");
}

TEST(PickerColor, HexTextAndHsvRoundTripsKeepTheBytes) {
  // Steps of 15 land on both 0 and 255, giving 18 levels a channel and 5832 colours. Alpha stays
  // 255 because neither way back carries another value.
  for (int r = 0; r < 256; r += 15) {
    for (int g = 0; g < 256; g += 15) {
      for (int b = 0; b < 256; b += 15) {
        const PickerColor c{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
        ASSERT_EQ(hsv_to_rgb(rgb_to_hsv(c)), c) << format_hex(c);
        ASSERT_EQ(parse_hex(format_hex(c)), c) << format_hex(c);
      }
    }
  }
  // 128 is no multiple of 15, so the grid misses this grey.
  const PickerColor grey{0x80, 0x80, 0x80, 255};
  EXPECT_EQ(format_hex(hsv_to_rgb(rgb_to_hsv(grey))), "#808080");
}

TEST(PickerColor, HsvOfKnownColours) {
  struct Case {
    PickerColor color;
    Hsv hsv;
  };
  // The hue 329.88 is 360 - 60 * 128 / 255, the case where blue exceeds green under a red maximum.
  for (const Case& c : {Case{{255, 0, 0, 255}, {0, 1, 1}}, Case{{0, 255, 0, 255}, {120, 1, 1}},
                        Case{{0, 0, 255, 255}, {240, 1, 1}}, Case{{255, 0, 255, 255}, {300, 1, 1}},
                        Case{{255, 0, 128, 255}, {329.88f, 1, 1}}, Case{{128, 128, 128, 255}, {0, 0, 128.0f / 255}},
                        Case{{0, 0, 0, 255}, {0, 0, 0}}}) {
    const Hsv hsv = rgb_to_hsv(c.color);
    EXPECT_NEAR(hsv.hue, c.hsv.hue, 0.01f) << format_hex(c.color);
    EXPECT_NEAR(hsv.saturation, c.hsv.saturation, 0.0001f) << format_hex(c.color);
    EXPECT_NEAR(hsv.value, c.hsv.value, 0.0001f) << format_hex(c.color);
  }
  // The hue bar's bottom edge reaches 360, which is red again.
  EXPECT_EQ(hsv_to_rgb({360, 1, 1}), (PickerColor{255, 0, 0, 255}));
}

TEST(PickerColor, LinearLightIsTheSrgbDecodingOfTheBytes) {
  // Alpha is only scaled, to about 0.502, while the same byte in a colour channel decodes to about
  // 0.216.
  const Color grey = to_linear({0x80, 0x80, 0x80, 0x80});
  EXPECT_NEAR(grey.r, 0.2158f, 0.001f);
  EXPECT_NEAR(grey.a, 128.0f / 255, 0.0001f);
}

}  // namespace
}  // namespace qelt2::widgets::pickers
