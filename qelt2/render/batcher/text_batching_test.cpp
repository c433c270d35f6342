/*
 * Checks the geometry built from text, caret and selection commands against the fixed metrics of
 * TestGlyphs, where each character advances 10 pixels. Tests push commands to a list, build it and
 * read positions, colours and data from the vertices, four to a quad, with vertex 0 the top left
 * corner and vertex 2 the bottom right. The fake's counters show which layouts and measurements
 * were requested.
 */
#include <gtest/gtest.h>

#include "qelt2/render/batcher/batcher.h"
#include "qelt2/render/batcher/test_glyphs.h"

namespace qelt2::render::batcher {
namespace {

using display_list::DisplayList;
using display_list::Point;
using display_list::TextDecoration;
using display_list::TextShadow;

const Color BLACK{0, 0, 0, 1};

Point position(const Vertex& v) { return {v.position[0], v.position[1]}; }

// Both at() and std::get throw on a missing batch or one that isn't geometry, so the test fails
// instead of reading something else.
const DrawBatch::Geometry& nth(const std::vector<DrawBatch>& batches, std::size_t i) {
  return std::get<DrawBatch::Geometry>(batches.at(i).value);
}

// One batcher serves every build of a test, so its glyph cache carries over from build to build.
class TextBatchingTest : public ::testing::Test {
 protected:
  std::vector<DrawBatch> build() { return batcher.build(list, glyphs); }

  DisplayList list;
  TestGlyphs glyphs;
  Batcher batcher;
};

// Tries each vertical and horizontal alignment, then the two boxes that switch one of the
// placements off.
TEST_F(TextBatchingTest, PlacesRunsByTheirInkBox) {
  struct Case {
    display_list::TextAlign align;
    display_list::Rect box;
    Point origin;
  };
  // Ink of "ab": x 0..18, y 3..15.
  const Case cases[] = {
      {4, {10, 20, 100, 30}, {10, 26}},
      {0, {10, 20, 100, 30}, {10, 17}},
      {8, {10, 20, 100, 30}, {10, 35}},
      {12, {10, 20, 100, 30}, {10, 26}},
      {5, {10, 20, 100, 30}, {51, 26}},
      {6, {10, 20, 100, 30}, {92, 26}},
      {5, {10, 20, 10, 30}, {10, 26}},  // narrower than the text: no centring
      {5, {10, 20, 100, 0}, {51, 20}},  // no height: no vertical placement
  };
  for (const Case& c : cases) {
    list.clear();
    list.push_text_in_box("ab", c.box, BLACK, c.align, 14, TextDecoration::None, 400);
    const auto batches = build();
    const auto& glyph = nth(batches, 0).vertices;
    // The fake puts the ink 3 below the line's top, so the first vertex lies 3 below the run's
    // origin.
    EXPECT_EQ(position(glyph[0]), (Point{c.origin.x, c.origin.y + 3})) << int(c.align);
  }
}

TEST_F(TextBatchingTest, GlyphQuadsScaleBackToLogicalPixels) {
  batcher.set_scale_factor(2);
  list.push_text_in_box("a*", {0, 0, 100, 0}, BLACK, 0, 14, TextDecoration::None, 400);
  const auto batches = build();
  EXPECT_EQ(glyphs.last_px_size, 28);
  const auto& v = nth(batches, 0).vertices;
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(position(v[0]), (Point{0, 1.5f}));
  EXPECT_EQ(position(v[2]), (Point{4, 7.5f}));
  EXPECT_EQ(position(v[4]), (Point{5, 1.5f}));
  // The far corner is the glyph's uv origin plus its extent: 0.25 + 0.01 and 0.5 + 0.02.
  EXPECT_EQ(v[2].uv, (std::array<float, 2>{0.26f, 0.52f}));
  EXPECT_EQ(v[0].data[0], 0);
  EXPECT_EQ(v[4].data[0], 1);  // colour glyph
}

TEST_F(TextBatchingTest, ShadowPrecedesTextAndDecorationsFollowTheInk) {
  list.push_opacity(0.5f);
  list.push_text_full("ab", {0, 0, 100, 0}, BLACK, 0, 20, 0, TextDecoration::Underline, 400,
                      std::nullopt, TextShadow{true, {1, 0, 0, 1}, 2, 3, 9});
  list.push_text_full("ab", {0, 0, 100, 0}, BLACK, 0, 14, 0, TextDecoration::LineThrough, 400,
                      std::nullopt, TextShadow{});
  const auto batches = build();
  // Two commands with the same state share one batch per kind, and the rectangles come before the
  // text.
  ASSERT_EQ(batches.size(), 2u);
  const auto& rects = nth(batches, 0);
  const auto& text = nth(batches, 1);
  EXPECT_EQ(rects.kind, BatchKind::Rect);
  // Six glyph quads: two for the shadow, two for the first text and two for the second, so vertex
  // 8 begins the first text proper.
  ASSERT_EQ(text.vertices.size(), 4u * 6);
  EXPECT_EQ(position(text.vertices[0]), (Point{2, 3 + 3}));  // the sharp shadow copy
  // The shadow's alpha of 1 is multiplied by the pushed opacity of 0.5.
  EXPECT_EQ(text.vertices[0].color, (std::array<float, 4>{1, 0, 0, 0.5f}));
  EXPECT_EQ(text.vertices[8].color[3], 0.5f);
  // Underline: below the ink by 2, 20 × 0.07 thick; line-through: mid-ink, at least 1 thick.
  EXPECT_EQ(position(rects.vertices[0]), (Point{0, 12 + 2}));
  EXPECT_FLOAT_EQ(position(rects.vertices[2]).y - position(rects.vertices[0]).y, 1.4f);
  EXPECT_EQ(position(rects.vertices[4]), (Point{0, 6}));
  // The line starts at 6 and is 1 thick, since 14 × 0.07 falls short of the minimum.
  EXPECT_FLOAT_EQ(position(rects.vertices[6]).y, 7);
  EXPECT_FLOAT_EQ(position(rects.vertices[6]).x, 18);
  EXPECT_EQ(rects.vertices[0].color[3], 0.5f);
}

// The empty string is dropped at once. The spaces are laid out but yield no quads, and their
// underline is left out because there is no ink to measure.
TEST_F(TextBatchingTest, BlankTextDrawsNothing) {
  list.push_text("", {0, 0, 100, 30}, BLACK, 14);
  list.push_text_in_box("   ", {0, 0, 100, 30}, BLACK, 4, 14, TextDecoration::Underline, 400);
  EXPECT_TRUE(build().empty());
}

TEST_F(TextBatchingTest, RunsAreCachedByKeyAndEvictedWhenUnused) {
  list.push_text("ab", {0, 0, 100, 30}, BLACK, 14);
  list.push_text("ab", {0, 40, 100, 30}, BLACK, 14);
  list.push_text("ab", {0, 0, 100, 30}, BLACK, 20);
  list.push_text_full("ab", {0, 0, 100, 30}, BLACK, 4, 14, 0.004f, TextDecoration::None, 400,
                      std::nullopt, TextShadow{});
  build();
  // The first two commands differ only in position and share a run; the font size of the third and
  // the letter spacing of the fourth each need their own.
  EXPECT_EQ(glyphs.layouts, 3);
  EXPECT_EQ(batcher.cached_glyph_runs(), 3u);
  build();
  // The second build finds every run in the cache.
  EXPECT_EQ(glyphs.layouts, 3);
  list.clear();
  build();
  build();  // the pruning build: last used one build ago, kept
  EXPECT_EQ(batcher.cached_glyph_runs(), 3u);
  // Enough empty builds for the runs to go; the exact build in which they go is not fixed here.
  for (int frame = 0; frame < 4; ++frame) build();
  EXPECT_EQ(batcher.cached_glyph_runs(), 0u);
}

TEST_F(TextBatchingTest, CaretMeasuresCharactersBeforeItsClampedOffset) {
  const std::string text = "aйcde";  // the second character takes two bytes
  struct Case {
    std::size_t offset;
    std::uint32_t weight;
    std::size_t chars;
    bool bold;
  };
  // The text is 6 bytes and 5 characters long. Offset 100 is cut to 6, and offset 3 lies just
  // after the two-byte character, so 2 characters are measured.
  const Case cases[] = {{6, 400, 5, false}, {100, 600, 5, true}, {3, 599, 2, false}};
  for (const Case& c : cases) {
    list.clear();
    list.push_caret(text, c.offset, c.weight, BLACK, 5, 7, 20, 14, std::nullopt);
    const auto batches = build();
    EXPECT_EQ(glyphs.last_max_chars, c.chars);
    EXPECT_EQ(glyphs.last_bold, c.bold);
    const auto& v = nth(batches, 0).vertices;
    EXPECT_EQ(position(v[0]), (Point{5 + 10.0f * c.chars, 7}));
    EXPECT_FLOAT_EQ(position(v[2]).x - position(v[0]).x, 1.5f);
  }
}

// Offsets 1 and 3 measure 10 and 30, so the bar spans x 15..35 and y 7..27 before the margin
// widens it to 14..36 and 6..28.
TEST_F(TextBatchingTest, SelectionSpansItsEndsAtLeastOnePixelWide) {
  list.push_selection("hello", 1, 3, BLACK, 5, 7, 20, 14);
  const auto batches = build();
  const auto& v = nth(batches, 0).vertices;
  EXPECT_EQ(position(v[0]), (Point{14, 6}));  // radii 2 add the one-pixel margin
  EXPECT_EQ(position(v[2]), (Point{36, 28}));
  EXPECT_EQ(v[0].data, (std::array<float, 4>{2, 2, 2, 2}));
}

// Offset 2 falls between the two bytes of the second character. The build ends the process, so it
// has to run inside a death test.
TEST(TextBatchingDeath, OffsetInsideACharacterStops) {
  DisplayList list;
  TestGlyphs glyphs;
  Batcher batcher;
  list.push_caret("aй", 2, 400, BLACK, 0, 0, 10, 14, std::nullopt);
  EXPECT_DEATH(batcher.build(list, glyphs), "character boundary");
}

}  // namespace
}  // namespace qelt2::render::batcher
