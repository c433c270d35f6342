#include "qelt2/text/font_atlas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/core/testing/log_capture.h"
#include "qelt2/text/font_discovery.h"
#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::text {
namespace {

constexpr std::string_view MONO = "DejaVu Sans Mono";

class GlyphAtlas : public ::testing::Test {
 protected:
  // Pinned for each test: one of them pins an empty font set.
  void SetUp() override {
    testing::pin_packaged_fonts();
    atlas = std::make_unique<FontAtlas>(std::nullopt);
  }

  std::vector<GlyphQuad> run(std::string_view text, float max_width = 0, float spacing = 0,
                             std::optional<std::string_view> family = MONO) {
    return atlas->glyphs_for_run(text, PX, false, max_width, spacing, family);
  }
  float mono_advance() { return atlas->advance_for_char(U'a', PX, false, MONO); }
  // Line index of each quad.
  std::vector<int> lines(const std::vector<GlyphQuad>& quads) {
    std::vector<int> result;
    for (const auto& quad : quads) result.push_back(static_cast<int>(std::lround((quad.y + quad.glyph.offset_y - PX) / (PX * 1.3f))));
    return result;
  }

  static constexpr std::uint16_t PX = 20;
  std::unique_ptr<FontAtlas> atlas;
};

TEST_F(GlyphAtlas, BlankTextsGiveNoQuads) {
  EXPECT_TRUE(run("").empty());
  EXPECT_TRUE(run("    ").empty());
  EXPECT_TRUE(run("\n\n").empty());
}

TEST_F(GlyphAtlas, LineFeedStartsTheNextLineAtPenZero) {
  const auto quads = run("a\nb");
  ASSERT_EQ(quads.size(), 2u);
  const GlyphInfo b = *atlas->glyph_info(*atlas->lookup(U'b', PX, false, MONO));
  EXPECT_FLOAT_EQ(quads[1].x, b.offset_x);
  EXPECT_FLOAT_EQ(quads[1].y, PX * 1.3f + PX - b.offset_y);
}

TEST_F(GlyphAtlas, WrappingTable) {
  const float a = mono_advance();
  struct Case {
    const char* text;
    float max_width;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"aaaa bbbb cccc", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"aaaa bbbb cccc", -5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // "aaaa " fits in 6 advances, "bbbb" does not fit after it and starts line 1.
      {"aaaa bbbb", 6 * a, {0, 0, 0, 0, 1, 1, 1, 1}},
      // Exactly as wide as the box: still one line.
      {"aa bb", 5 * a, {0, 0, 0, 0}},
      // One word wider than the box breaks between characters.
      {"abcdefgh", 3 * a, {0, 0, 0, 1, 1, 1, 2, 2}},
      // A box narrower than one character still puts one character on each line.
      {"abc", a * 0.5f, {0, 1, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines(run(c.text, c.max_width)), c.lines) << c.text << " " << c.max_width;
}

TEST_F(GlyphAtlas, SpacesAtTheEndOfALineStayOnIt) {
  const float a = mono_advance();
  // The space after "aa" sits on line 0 (it never wraps), so the pen of line 0 passes the box.
  const auto quads = atlas->glyphs_for_run("aa   bb", PX, false, 3 * a, 0, MONO);
  EXPECT_EQ(lines(quads), (std::vector<int>{0, 0, 1, 1}));
  const GlyphInfo b = *atlas->glyph_info(*atlas->lookup(U'b', PX, false, MONO));
  EXPECT_FLOAT_EQ(quads[2].x, b.offset_x);
}

TEST_F(GlyphAtlas, LetterSpacingBelowAHundredthIsIgnoredAndOtherwiseFollowsEveryGlyph) {
  EXPECT_EQ(run("ab c", 0, 0.005f), run("ab c"));
  const auto plain = run("ab c");
  const auto spaced = run("ab c", 0, 2);
  ASSERT_EQ(spaced.size(), 3u);
  EXPECT_FLOAT_EQ(spaced[1].x - plain[1].x, 2);
  EXPECT_FLOAT_EQ(spaced[2].x - plain[2].x, 6);  // after a, b and the space
  // The spacing counts in the wrap test: "ab" fits two advances only without it.
  EXPECT_EQ(lines(run("ab", 2 * mono_advance(), 0)), (std::vector<int>{0, 0}));
  EXPECT_EQ(lines(run("ab", 2 * mono_advance(), 2)), (std::vector<int>{0, 1}));
}

TEST_F(GlyphAtlas, ScriptsComeFromTheirFontsAndEmojiIsColour) {
  struct Case {
    char32_t c;
    std::uint8_t font_id;
    bool is_color;
  };
  const Case cases[] = {{U'A', REGULAR_FONT_ID, false}, {U'Ж', REGULAR_FONT_ID, false},
                        {U'😀', EMOJI_FONT_ID, true},    {U'☀', EMOJI_FONT_ID, true}};
  for (const auto& c : cases) {
    const auto key = atlas->glyph_for_char(c.c, 24);
    ASSERT_TRUE(key) << static_cast<std::uint32_t>(c.c);
    EXPECT_EQ(key->font_id, c.font_id);
    const GlyphInfo* info = atlas->glyph_info(*key);
    EXPECT_EQ(info->is_color, c.is_color);
    EXPECT_GT(info->width, 0u);
    // Colour strikes are scaled to the asked size, not drawn at the strike's own.
    EXPECT_LE(info->height, 24u * 3 / 2);
  }
}

TEST_F(GlyphAtlas, TheEmojiFontIsReadOnlyWhenACharacterFirstNeedsIt) {
  const size_t without_emoji = atlas->fixed_font_bytes();
  for (const char32_t c : {U'A', U'Ж', U'7'}) ASSERT_TRUE(atlas->glyph_for_char(c, 24));
  EXPECT_EQ(atlas->fixed_font_bytes(), without_emoji);
  ASSERT_TRUE(atlas->glyph_for_char(U'😀', 24));
  EXPECT_GT(atlas->fixed_font_bytes(), without_emoji);
}

TEST_F(GlyphAtlas, BoldUsesTheBoldFontAndFamiliesGetTheirOwnIds) {
  EXPECT_EQ(atlas->lookup(U'a', PX, true, std::nullopt)->font_id, BOLD_FONT_ID);
  EXPECT_EQ(atlas->lookup(U'a', PX, false, MONO)->font_id, 4);
  EXPECT_EQ(atlas->lookup(U'a', PX, true, MONO)->font_id, 5);
  EXPECT_EQ(atlas->lookup(U'a', PX, false, "Noto Sans")->font_id, 6);
  // Emoji are not in the family: the regular chain answers.
  EXPECT_EQ(atlas->lookup(U'😀', PX, false, MONO)->font_id, EMOJI_FONT_ID);
}

TEST_F(GlyphAtlas, UnmappedCharacterGivesNoQuadAndKeepsThePen) {
  const auto with = run("a\U000F0000b");
  const auto without = run("ab");
  EXPECT_EQ(with, without);
  EXPECT_FLOAT_EQ(atlas->advance_for_char(U'\U000F0000', PX, false, std::nullopt), 0);
}

TEST_F(GlyphAtlas, EachPixelSizeIsItsOwnBitmap) {
  const auto small = atlas->glyph_for_char(U'x', 12);
  const auto large = atlas->glyph_for_char(U'x', 40);
  ASSERT_TRUE(small && large);
  EXPECT_NE(*small, *large);
  EXPECT_LT(atlas->glyph_info(*small)->height, atlas->glyph_info(*large)->height);
  const size_t count = atlas->glyph_count();
  atlas->glyph_for_char(U'x', 12);
  EXPECT_EQ(atlas->glyph_count(), count);
}

TEST_F(GlyphAtlas, MaskGlyphsAreWhiteWithCoverageInAlpha) {
  const GlyphInfo info = *atlas->glyph_info(*atlas->glyph_for_char(U'W', 32));
  const auto x0 = static_cast<std::uint32_t>(info.uv_x * FONT_ATLAS_SIZE);
  const auto y0 = static_cast<std::uint32_t>(info.uv_y * FONT_ATLAS_SIZE);
  unsigned covered = 0;
  for (std::uint32_t y = y0; y < y0 + info.height; ++y)
    for (std::uint32_t x = x0; x < x0 + info.width; ++x) {
      const std::uint8_t* p = atlas->pixels().at(x, y);
      EXPECT_EQ(p[0] & p[1] & p[2], 255);
      covered += p[3] > 128;
    }
  EXPECT_GT(covered, info.width * info.height / 8);
}

TEST_F(GlyphAtlas, GlyphsKeepAOnePixelGapAlongAndAcrossShelves) {
  // The font sampler filters linearly: glyphs that touch would bleed into each other.
  struct Box {
    std::uint32_t x, y, width, height;
  };
  std::vector<Box> boxes;
  std::uint32_t shelves = 0, last_y = 0;
  for (char32_t c = U'!'; c <= U'~'; ++c) {
    const auto key = atlas->glyph_for_char(c, 90);
    ASSERT_TRUE(key);
    const GlyphInfo info = *atlas->glyph_info(*key);
    if (info.width == 0) continue;
    const Box box{static_cast<std::uint32_t>(std::lround(info.uv_x * FONT_ATLAS_SIZE)),
                  static_cast<std::uint32_t>(std::lround(info.uv_y * FONT_ATLAS_SIZE)), info.width, info.height};
    if (boxes.empty() || box.y != last_y) ++shelves;
    last_y = box.y;
    boxes.push_back(box);
  }
  ASSERT_GE(shelves, 3u);
  const auto apart = [](const Box& a, const Box& b) {
    return a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y;
  };
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GE(boxes[i].x, 1u);
    EXPECT_GE(boxes[i].y, 1u);
    for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_TRUE(apart(boxes[i], boxes[j])) << i << " and " << j;
  }
}

TEST_F(GlyphAtlas, UploadCoversOnlyTheRowsThatChanged) {
  // A new page uploads nothing: its rows are zero and nothing samples them.
  EXPECT_FALSE(atlas->pixels().take_upload());
  atlas->glyph_for_char(U'g', 30);
  const auto upload = atlas->pixels().take_upload();
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->y, 0u);  // with the gap row above the first shelf
  EXPECT_LE(upload->height, 40u);
  EXPECT_EQ(upload->bytes_per_row, FONT_ATLAS_SIZE * 4);
  EXPECT_EQ(upload->data.size(), size_t{upload->height} * upload->bytes_per_row);
  atlas->glyph_for_char(U'g', 30);
  EXPECT_FALSE(atlas->pixels().take_upload());
}

TEST_F(GlyphAtlas, AFullPageStartsOverAndTheGlyphIsRasterisedAgain) {
  qelt2::testing::LogCapture log("qelt2::text::font_atlas");
  // Large capitals at many sizes fill the page within a few hundred glyphs.
  std::uint16_t px = 150;
  while (atlas->generation() == 0 && px < 400) {
    const auto key = atlas->glyph_for_char(U'M', px);
    ASSERT_TRUE(key) << px;
    ASSERT_NE(atlas->glyph_info(*key), nullptr);
    ++px;
  }
  ASSERT_EQ(atlas->generation(), 1u);
  EXPECT_EQ(log.count("Font atlas full"), 1u);
  // Only the glyph that did not fit survives the restart; earlier ones come back on request.
  EXPECT_EQ(atlas->glyph_count(), 1u);
  const auto again = atlas->glyph_for_char(U'M', 150);
  ASSERT_TRUE(again);
  EXPECT_EQ(atlas->glyph_count(), 2u);
  EXPECT_EQ(atlas->glyph_info(*again)->uv_y, 1.0f / FONT_ATLAS_SIZE);  // on the first shelf of the fresh page
}

TEST_F(GlyphAtlas, AGlyphLargerThanThePageIsRefusedOnce) {
  qelt2::testing::LogCapture log("qelt2::text::font_atlas");
  EXPECT_FALSE(atlas->glyph_for_char(U'M', 4000));
  EXPECT_EQ(log.count("Font atlas full"), 1u);
  // The emoji is refused by each font that maps it, once each, however many frames ask.
  EXPECT_FALSE(atlas->glyph_for_char(U'😀', 4000));
  const size_t after_first_frame = log.count("Font atlas full");
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(atlas->glyph_for_char(U'M', 4000));
    EXPECT_FALSE(atlas->glyph_for_char(U'😀', 4000));
  }
  EXPECT_EQ(log.count("Font atlas full"), after_first_frame);
  EXPECT_EQ(atlas->generation(), 0u);
  EXPECT_FLOAT_EQ(atlas->measure_line("M", 4000, 1, false, std::nullopt), 0);
}

TEST_F(GlyphAtlas, ANewApplicationFontReplacesItsCachedGlyphs) {
  testing::pin_fonts({}, "no-fonts");
  FontAtlas bare(std::nullopt);
  EXPECT_FALSE(bare.glyph_for_char(U'a', PX));
  const auto read = [](const char* path) {
    return *font_discovery::load_font_data(font_discovery::FontHandle{path, {}, 0});
  };
  bare.set_app_font(read("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").bytes);
  const auto sans = bare.glyph_for_char(U'a', PX);
  ASSERT_TRUE(sans);
  EXPECT_EQ(sans->font_id, APP_FONT_ID);
  const float sans_advance = bare.advance_for_char(U'a', PX, false, std::nullopt);
  bare.set_app_font(read("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf").bytes);
  EXPECT_NE(bare.advance_for_char(U'a', PX, false, std::nullopt), sans_advance);
}

TEST(GlyphAtlasWithoutFonts, AMissingFamilyIsSearchedAndWarnedAboutOnce) {
  testing::pin_fonts({}, "no-fonts");
  qelt2::testing::LogCapture log("qelt2::text::font_atlas");
  qelt2::testing::LogCapture discovery("qelt2::text::font_discovery");
  FontAtlas atlas(std::nullopt);
  EXPECT_EQ(log.count("No emoji font found — emoji will not render"), 0u) << "searched when a character needs it";
  const size_t searches = discovery.messages().size();
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(atlas.glyphs_for_run("Hello", 16, false, 0, 0, "Inter").empty());
  EXPECT_EQ(log.count("Font family 'Inter' not found, falling back to primary"), 1u);
  EXPECT_EQ(log.count("No emoji font found — emoji will not render"), 1u);
  EXPECT_EQ(discovery.messages().size(), searches + 2) << "the family's search and the emoji font's";
}

}  // namespace
}  // namespace qelt2::text
