/*
 * Checks text batching against real glyphs: placement by ink, choice of face, decorations,
 * shadows, run caching, carets, selections and symbols from other fonts. Expected values are
 * mostly derived from the atlas or from a reference batch rather than written as pixel numbers, so
 * they follow whatever the fonts measure. Tests batch through the fixture, which holds the atlas,
 * the run cache and the frame number that together form the batching context.
 */
#include "qelt2/text/text_batching.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "qelt2/core/utf8.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/installed_fonts.h"
#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::text {
namespace {

constexpr Color WHITE{1, 1, 1, 1};

// The fonts are pinned once, before the suite's first atlas is made. Each test then gets a fresh
// atlas and an empty run cache, so cache sizes and atlas generations can be checked as absolute
// numbers.
class TextBatching : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::pin_packaged_fonts(); }
  void SetUp() override { atlas = std::make_unique<FontAtlas>(std::nullopt); }

  // Starts from an empty geometry each time, so the sprites returned belong to this run alone;
  // atlas and cache carry over between calls. Tests set `frame` themselves to play successive
  // builds.
  TextGeometry batch(const TextRun& run, float scale = 1) {
    TextGeometry out;
    batch_text(run, TextBatchContext{*atlas, runs, frame, scale}, out);
    return out;
  }
  // Bounds of all sprites, a shadow's included. Without sprites the extents come out negative, so
  // a test that relies on them needs drawn text.
  static Rect ink(const TextGeometry& geometry) {
    float x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& s : geometry.sprites) {
      x0 = std::min(x0, s.rect.x);
      y0 = std::min(y0, s.rect.y);
      x1 = std::max(x1, s.rect.x + s.rect.width);
      y1 = std::max(y1, s.rect.y + s.rect.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  std::unique_ptr<FontAtlas> atlas;
  GlyphRunCache runs;
  std::uint64_t frame = 1;
};

TEST_F(TextBatching, TextIsPlacedByItsInkAndAlignment) {
  const Rect box{10, 20, 200, 60};
  // The reference run: its ink size serves the expectations of every case, because alignment moves
  // the ink but must not resize it.
  const TextGeometry top_left = batch({.text = "Hgy", .box = box, .color = WHITE, .font_size = 20, .align = 0});
  const float left_edge = top_left.sprites[0].rect.x;
  struct Case {
    std::uint8_t align;
    float ink_x;  // expected left of the ink; NaN: left alignment, the origin stays at the box edge
    float ink_y;
  };
  const Rect hgy = ink(top_left);
  // Left cases expect the reference's left edge, not box.x: left alignment keeps the glyph's own
  // side bearing, while centre and right subtract it. The case with both vertical bits expects the
  // same place as middle.
  const Case cases[] = {
      {0, std::nanf(""), box.y},
      {ALIGN_MIDDLE, std::nanf(""), box.y + (box.height - hgy.height) / 2},
      {ALIGN_BOTTOM, std::nanf(""), box.y + box.height - hgy.height},
      {ALIGN_MIDDLE | ALIGN_BOTTOM, std::nanf(""), box.y + (box.height - hgy.height) / 2},
      {ALIGN_CENTER | ALIGN_MIDDLE, box.x + (box.width - hgy.width) / 2, box.y + (box.height - hgy.height) / 2},
      {ALIGN_RIGHT, box.x + box.width - hgy.width, box.y},
  };
  for (const auto& c : cases) {
    const Rect drawn = ink(batch({.text = "Hgy", .box = box, .color = WHITE, .font_size = 20, .align = c.align}));
    // NaN compares unequal even to itself, so the marker has to be found with isnan.
    EXPECT_NEAR(drawn.x, std::isnan(c.ink_x) ? left_edge : c.ink_x, 1e-4) << int(c.align);
    EXPECT_NEAR(drawn.y, c.ink_y, 1e-4) << int(c.align);
    EXPECT_NEAR(drawn.width, hgy.width, 1e-4);
  }
}

// Texture coordinates tell which face was drawn, as the two faces occupy different places in the
// atlas. Weights 699 and 700 pin both sides of the threshold.
TEST_F(TextBatching, WeightSevenHundredDrawsTheBoldFace) {
  const auto uv_of = [](const GlyphInfo& g) { return std::array<float, 2>{g.uv_x, g.uv_y}; };
  const GlyphInfo regular = *atlas->glyph_info(*atlas->glyph_for_char(U'W', 20));
  const GlyphInfo bold = *atlas->glyph_info(*atlas->bold_glyph_for_char(U'W', 20));
  // If both faces shared one place, the cases below would pass without proving anything.
  ASSERT_NE(uv_of(regular), uv_of(bold));
  const std::pair<std::uint16_t, GlyphInfo> cases[] = {{400, regular}, {699, regular}, {700, bold}, {900, bold}};
  for (const auto& [weight, face] : cases) {
    const TextGeometry drawn =
        batch({.text = "W", .box = {0, 0, 100, 30}, .color = WHITE, .font_size = 20, .weight = weight, .align = 0});
    ASSERT_EQ(drawn.sprites.size(), 1u);
    EXPECT_EQ((std::array<float, 2>{drawn.sprites[0].u0, drawn.sprites[0].v0}), uv_of(face)) << weight;
  }
}

// Each axis loses its alignment separately: the narrow box is still centred vertically and the
// flat one still horizontally.
TEST_F(TextBatching, ANarrowOrFlatBoxDropsCentring) {
  const TextGeometry wide = batch({.text = "Wide text", .box = {0, 0, 1000, 0}, .color = WHITE, .font_size = 20, .align = 0});
  // Narrower than the text (which wraps in it): not centred, so it starts at the box's left edge.
  const TextGeometry narrow = batch({.text = "Wide text", .box = {0, 0, 20, 40}, .color = WHITE, .font_size = 20, .align = 5});
  // Align 9 is centre plus bottom; with height 0 the bottom part has no effect.
  const TextGeometry flat = batch({.text = "Wide text", .box = {0, 7, 1000, 0}, .color = WHITE, .font_size = 20, .align = 9});
  ASSERT_FALSE(narrow.sprites.empty());
  EXPECT_LT(ink(narrow).x, 3);
  EXPECT_FLOAT_EQ(ink(flat).x, ink(wide).x + (1000 - ink(wide).width) / 2);
  EXPECT_FLOAT_EQ(ink(flat).y, ink(wide).y + 7);  // height 0: the origin is the box's top
  // The box is 40 high from 0, so the middle of the wrapped ink lies at 20.
  EXPECT_NEAR(ink(narrow).y + ink(narrow).height / 2, 20, 1e-4);
}

// At scale 2 a font size of 16 is rasterised at 32 pixels, so the glyph is looked up at 32 and its
// sprite is half as large in logical pixels.
TEST_F(TextBatching, SpritesCarryAtlasCoordinatesAndShrinkByTheScaleFactor) {
  const TextGeometry geometry = batch({.text = "A", .box = {0, 0, 0, 0}, .color = WHITE, .font_size = 16, .align = 0}, 2);
  ASSERT_EQ(geometry.sprites.size(), 1u);
  const GlyphInfo& glyph = *atlas->glyph_info(*atlas->glyph_for_char(U'A', 32));
  const GlyphSprite& sprite = geometry.sprites[0];
  EXPECT_FLOAT_EQ(sprite.rect.width, glyph.width / 2.0f);
  EXPECT_FLOAT_EQ(sprite.rect.height, glyph.height / 2.0f);
  EXPECT_EQ(sprite.u0, glyph.uv_x);
  EXPECT_EQ(sprite.v1, glyph.uv_y + glyph.uv_h);
  EXPECT_FALSE(sprite.is_color);
}

// The two texts take different paths: the empty one returns before layout, while the spaces are
// laid out but leave no ink to underline.
TEST_F(TextBatching, BlankTextDrawsNothingNotEvenItsDecoration) {
  for (const char* text : {"", "   "}) {
    const TextGeometry geometry = batch({.text = text, .box = {0, 0, 100, 20}, .color = WHITE, .decoration = DECORATION_UNDERLINE});
    EXPECT_TRUE(geometry.sprites.empty());
    EXPECT_FALSE(geometry.decoration);
  }
}

TEST_F(TextBatching, DecorationsSitUnderAndThroughTheInk) {
  struct Case {
    std::uint8_t decoration;
    float font_size;
    float thickness;
  };
  // The thickness is 7% of the font size and at least 1: size 14 would give 0.98, size 20 gives
  // 1.4.
  for (const Case c : {Case{DECORATION_UNDERLINE, 14, 1}, Case{DECORATION_UNDERLINE, 20, 1.4f},
                       Case{DECORATION_LINE_THROUGH, 20, 1.4f}}) {
    const TextGeometry geometry = batch({.text = "Hello", .box = {5, 5, 300, 40}, .color = WHITE,
                                         .font_size = c.font_size, .decoration = c.decoration});
    ASSERT_TRUE(geometry.decoration);
    const Rect drawn = ink(geometry);
    const Rect line = geometry.decoration->rect;
    EXPECT_FLOAT_EQ(line.height, c.thickness);
    EXPECT_NEAR(line.width, drawn.width, 1e-4);
    // An underline's top edge lies 2 pixels below the ink; a line-through's top edge lies at half
    // the ink's height.
    if (c.decoration == DECORATION_UNDERLINE) EXPECT_NEAR(line.y, drawn.y + drawn.height + 2, 1e-4);
    else EXPECT_NEAR(line.y, drawn.y + drawn.height / 2, 1e-4);
  }
}

TEST_F(TextBatching, ShadowsComeFirstInTheirOwnColour) {
  const TextRun run{.text = "a😀",
                    .box = {0, 0, 0, 0},
                    .color = {1, 0, 0, 1},
                    .font_size = 20,
                    .align = 0,
                    .shadow = TextRunShadow{{0, 0, 0, 0.8f}, 3, 4}};
  const TextGeometry geometry = batch(run);
  // Two glyphs drawn twice: sprites 0 and 1 are the shadow's letter and emoji, 2 and 3 the text's,
  // so a glyph and its shadow are two apart.
  ASSERT_EQ(geometry.sprites.size(), 4u);
  EXPECT_EQ(geometry.sprites[0].color, (Color{0, 0, 0, 0.8f}));
  EXPECT_EQ(geometry.sprites[2].color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(geometry.sprites[0].rect.x, geometry.sprites[2].rect.x + 3);
  EXPECT_FLOAT_EQ(geometry.sprites[0].rect.y, geometry.sprites[2].rect.y + 4);
  EXPECT_TRUE(geometry.sprites[1].is_color);  // the emoji keeps its colours in the shadow too
  EXPECT_TRUE(geometry.sprites[3].is_color);
}

TEST_F(TextBatching, RunsAreCachedByTheirTextAndSizes) {
  const TextRun run{.text = "cached", .box = {0, 0, 100, 20}, .color = WHITE, .font_size = 14};
  batch(run);
  batch(run);
  // The second batch found the first one's entry.
  EXPECT_EQ(runs.size(), 1u);
  TextRun larger = run;
  larger.font_size = 18;
  batch(larger);
  TextRun spaced = run;
  spaced.letter_spacing = 0.004f;
  // A spacing this small leaves every sprite where it was.
  EXPECT_EQ(batch(spaced).sprites, batch(run).sprites);
  // Same length, same sizes, different text: its own entry and its own glyphs.
  TextRun other = run;
  other.text = "cachet";
  EXPECT_NE(batch(other).sprites, batch(run).sprites);
  // Four different runs were batched: the first, the larger, the spaced and the one with other
  // text. The spaced run thus has its own entry even though it draws the same.
  EXPECT_EQ(runs.size(), 4u);
}

TEST_F(TextBatching, EvictionKeepsRunsUsedInTheLastTwoBuilds) {
  const TextRun old_run{.text = "old", .color = WHITE};
  const TextRun recent_run{.text = "recent", .color = WHITE};
  frame = 1;
  batch(old_run);
  frame = 2;
  batch(recent_run);
  runs.evict(2);  // not a pruning build
  EXPECT_EQ(runs.size(), 2u);
  // The old run was last used in frame 1 and goes; the recent one, from frame 2, stays.
  runs.evict(3);  // keeps entries used in frame 2 or later
  EXPECT_EQ(runs.size(), 1u);
  frame = 3;
  const size_t before = runs.size();
  batch(recent_run);
  // An unchanged size shows that the recent run was found again, not added anew.
  EXPECT_EQ(runs.size(), before);
}

TEST_F(TextBatching, ARunLaidOutBeforeTheAtlasStartedOverIsLaidOutAgain) {
  const TextRun run{.text = "Q", .box = {0, 0, 0, 0}, .color = WHITE, .font_size = 30, .align = 0};
  batch(run);
  // Fills the atlas with ever larger glyphs until its generation leaves 0, which makes the
  // coordinates cached for the first batch stale.
  for (std::uint16_t px = 150; atlas->generation() == 0; ++px) ASSERT_TRUE(atlas->glyph_for_char(U'M', px));
  const TextGeometry geometry = batch(run);
  ASSERT_EQ(geometry.sprites.size(), 1u);
  // Looked up after the second batch, so these are the glyph's coordinates in the restarted atlas.
  const GlyphInfo& now = *atlas->glyph_info(*atlas->glyph_for_char(U'Q', 30));
  EXPECT_EQ(geometry.sprites[0].u0, now.uv_x);
  EXPECT_EQ(geometry.sprites[0].v0, now.uv_y);
}

TEST_F(TextBatching, CaretOffsetsAreClampedToTheTextAndToCharacterStarts) {
  // The letter ж takes bytes 1 and 2, so offset 2 falls inside it and the caret goes back to just
  // after "a".
  const std::string_view text = "aжbcd";  // six bytes, five characters
  const float whole = atlas->measure_line(text, 20, 5, false, std::nullopt);
  const float first = atlas->measure_line(text, 20, 1, false, std::nullopt);
  struct Case {
    size_t offset;
    float width;
  };
  for (const Case c : {Case{6, whole}, Case{100, whole}, Case{2, first}, Case{0, 0}}) {
    const TextRect caret =
        caret_rect({.text = text, .x = 10, .y = 3, .height = 22, .font_size = 20, .color = WHITE}, c.offset, 400, *atlas, 1);
    // Exact equality holds because at scale 1 the caret is computed by the same sum as the
    // expectation.
    EXPECT_EQ(caret.rect, (Rect{10 + c.width, 3, 1.5f, 22})) << c.offset;
  }
  // The glyphs are bold from 700 on, and so is the caret's measure.
  const TextRect semibold = caret_rect({.text = "Hamburg", .font_size = 20}, 7, 600, *atlas, 1);
  EXPECT_FLOAT_EQ(semibold.rect.x, atlas->measure_line("Hamburg", 20, 7, false, std::nullopt));
  const TextRect bold = caret_rect({.text = "Hello", .font_size = 20}, 5, 700, *atlas, 1);
  EXPECT_FLOAT_EQ(bold.rect.x, atlas->measure_line("Hello", 20, 5, true, std::nullopt));
}

TEST_F(TextBatching, SelectionsSpanTheirOffsetsAndAreAtLeastOnePixelWide) {
  const float ab = atlas->measure_line("ab", 16, 2, false, std::nullopt);
  const float abc = atlas->measure_line("abc", 16, 3, false, std::nullopt);
  // Offsets 2 to 3 cover the "c" alone: it starts after "ab" and is as wide as "abc" less "ab".
  const TextRect selection =
      selection_rect({.text = "abcd", .x = 4, .y = 1, .height = 18, .font_size = 16, .color = WHITE}, 2, 3, *atlas, 1);
  EXPECT_NEAR(selection.rect.x, 4 + ab, 1e-4);
  EXPECT_NEAR(selection.rect.width, abc - ab, 1e-4);
  EXPECT_EQ(selection.radius, 2);
  // Equal offsets span nothing, so only the minimum width remains.
  const TextRect empty = selection_rect({.text = "abcd", .font_size = 16}, 2, 2, *atlas, 1);
  EXPECT_EQ(empty.rect.width, 1);
  // Bold text gets a bold selection.
  const TextRect bold = selection_rect({.text = "abcd", .font_size = 16}, 0, 3, *atlas, 1, 700);
  EXPECT_NEAR(bold.rect.width, atlas->measure_line("abcd", 16, 3, true, std::nullopt), 1e-4);
}

// The traffic card's arrows and warning, the account menu's marks and the Gantt's repeat sign,
// with a text font that has none of those symbols: each is drawn, from an installed font that
// has it, and every glyph, colour emoji included, advances by its own width.
TEST_F(TextBatching, SymbolsTheTextFontLacksComeFromAnInstalledFontAndNothingOverlaps) {
  // Replaces the fixture's default atlas with one for a named font.
  atlas = std::make_unique<FontAtlas>(std::string("Noto Sans"));
  for (const std::string_view text : {"↑ 1,5 КБ", "↓ 12 Б", "⚠ 3", "● operator", "⬡ Демо", "⟳ 15м"}) {
    // The box is wide enough to keep each text on one line; after a wrap x would jump back and the
    // overlap check would fail.
    const TextGeometry drawn = batch({.text = text, .box = {0, 0, 400, 20}, .color = WHITE, .font_size = 14, .align = 0});
    std::size_t inked = 0;
    // The loop has no increment of its own because decode_at moves `at` past the character it
    // reads.
    for (std::size_t at = 0; at < text.size();)
      if (utf8::decode_at(text, at) != U' ') ++inked;
    ASSERT_EQ(drawn.sprites.size(), inked) << text;
    for (std::size_t i = 1; i < drawn.sprites.size(); ++i) {
      const Rect& before = drawn.sprites[i - 1].rect;
      // Half a pixel of overlap is tolerated.
      EXPECT_GE(drawn.sprites[i].rect.x, before.x + before.width - 0.5f) << text << " glyph " << i;
    }
  }
}

// A hostile text of ever new characters that no font has searches a bounded number of them.
TEST_F(TextBatching, CharactersNoFontHasAreSearchedForABoundedNumberOfTimes) {
  std::string text;
  // Private-use code points, three times as many as the limit, so the search is certain to reach
  // it.
  for (char32_t c = 0xF0000; c < 0xF0000 + 3 * installed_fonts::MAX_SEARCHED_CHARS; ++c) utf8::append(text, c);
  for (int frame_number = 0; frame_number < 2; ++frame_number)
    EXPECT_TRUE(batch({.text = text, .box = {0, 0, 0, 20}, .color = WHITE}).sprites.empty());
  // The same text was batched twice, so the count must also not grow on the repeat.
  EXPECT_EQ(installed_fonts::searched_chars(), installed_fonts::MAX_SEARCHED_CHARS);
}

}  // namespace
}  // namespace qelt2::text
