/*
 * Checks the measurer against advances read straight from the atlas, so no expected glyph width is
 * written down as a number. Each test gets a fresh atlas and a measurer sharing it, which lets a
 * test change the scale factor on one and see it in the other.
 */
#include "qelt2/text/measurement.h"

#include <gtest/gtest.h>

#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::text {
namespace {

class TextMeasurement : public ::testing::Test {
 protected:
  // Runs before the first `SetUp`, because the pin is an environment variable that must be in
  // place when fontconfig loads its configuration.
  static void SetUpTestSuite() { testing::pin_packaged_fonts(); }
  void SetUp() override {
    atlas = std::make_shared<Guarded<FontAtlas>>(std::nullopt);
    measurer = make_text_measurer(atlas);
  }
  // The temporary guard ends with the statement, leaving the lock free for the measurer's own
  // calls.
  float advance(char32_t c, std::uint16_t px) { return atlas->lock()->advance_for_char(c, px, false, std::nullopt); }

  SharedFontAtlas atlas;
  std::shared_ptr<TextMeasurer> measurer;
};

TEST_F(TextMeasurement, WidthsCountCharactersNotBytes) {
  const float a = advance(U'a', 14);
  const float zhe = advance(U'ж', 14);
  struct Case {
    const char* text;
    size_t max_chars;
    float width;
  };
  // In UTF-8 "ж" takes two bytes, so a limit of 2 counted in bytes would stop after the first
  // letter instead of giving `zhe + a`.
  const Case cases[] = {
      {"", 10, 0}, {"aaa", 0, 0}, {"aaa", 2, 2 * a}, {"aaa", 100, 3 * a}, {"жaж", 2, zhe + a}, {"жaж", 3, 2 * zhe + a},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(measurer->measure(c.text, c.max_chars, 14), c.width) << c.text;
}

TEST_F(TextMeasurement, SizeFormGivesTheWidthAndOneLineOfHeight) {
  EXPECT_EQ(measurer->measure_size("aaa", 2, 14), (TextSize{2 * advance(U'a', 14), 14 * 1.3f}));
  EXPECT_EQ(measurer->measure_size_with_font("", 5, true, std::nullopt, 20), (TextSize{0, 26}));
}

TEST_F(TextMeasurement, SizesAreScaledClampedAndAtLeastOnePixel) {
  EXPECT_FLOAT_EQ(measurer->measure("a", 1, 0), advance(U'a', 1));
  atlas->lock()->set_scale_factor(2);
  const float device_width = atlas->lock()->measure_line("Hello", 28, 5, false, std::nullopt);
  EXPECT_FLOAT_EQ(measurer->measure("Hello", 5, 14), device_width / 2);
  const float one_pixel = advance(U'a', 1);
  // 0.4 at scale 2 is 0.8, which truncates to 0 and is raised to one device pixel, or half a
  // logical one.
  EXPECT_FLOAT_EQ(measurer->measure("a", 1, 0.4f), one_pixel / 2);
}

TEST_F(TextMeasurement, BoldAndFamilyArePassedOn) {
  const float regular = measurer->measure("Hello", 5, 16);
  EXPECT_GT(measurer->measure_with_font("Hello", 5, true, std::nullopt, 16), regular);
  const float mono = measurer->measure_with_font("Hello", 5, false, "DejaVu Sans Mono", 16);
  const float mono_advance = atlas->lock()->advance_for_char(U'H', 16, false, "DejaVu Sans Mono");
  // Holds because a monospaced face gives all five letters the advance of "H".
  EXPECT_FLOAT_EQ(mono, 5 * mono_advance);
}

TEST_F(TextMeasurement, HitTestSplitsEachGlyphAtItsMiddle) {
  const float a = advance(U'a', 20);
  struct Case {
    const char* text;
    float x;
    size_t index;
  };
  // A position exactly on the middle belongs to the next index. At 1.6 advances the second middle
  // (1.5) is passed and the third (2.5) is not, hence 2.
  const Case cases[] = {
      {"", 5, 0},
      {"aaa", -3, 0},
      {"aaa", a * 0.5f - 0.01f, 0},
      {"aaa", a * 0.5f, 1},
      {"aaa", a * 1.6f, 2},
      {"aaa", 1000, 3},
      // Characters no font maps (noncharacters, so no installed font has them either) at the
      // end: the index after the last one with a glyph.
      {"aa\uFDD0\uFDD0", 1000, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(measurer->index_at_x(c.text, 20, c.x), c.index) << c.text << " x=" << c.x;
}

TEST_F(TextMeasurement, HitTestScalesThePositionAndUsesTheFamilysRegularFace) {
  atlas->lock()->set_scale_factor(2);
  const float a = advance(U'a', 40) / 2;
  EXPECT_EQ(measurer->index_at_x("aaa", 20, a * 1.49f), 1u);
  const float mono = atlas->lock()->advance_for_char(U'a', 40, false, "DejaVu Sans Mono") / 2;
  // The middle at 2.5 advances is just passed, giving 3. Were x not scaled, it would fall at 1.255
  // device advances and give 1.
  EXPECT_EQ(measurer->index_at_x_with_font("aaaa", "DejaVu Sans Mono", 20, mono * 2.51f), 3u);
}

}  // namespace
}  // namespace qelt2::text
