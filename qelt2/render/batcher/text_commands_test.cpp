/*
 * Checks the geometry built from text, caret and selection commands with a real FontAtlas over
 * pinned fonts. Glyph sizes come from those fonts, so most expectations are worked out by asking
 * the same atlas for the run or the width and applying the placement rule by hand. Vertices are
 * read four to a quad, vertex 0 being the top left corner and vertex 2 the bottom right. The last
 * test fills the atlas until its page starts over in the middle of a build.
 */
#include <gtest/gtest.h>

#include <span>

#include "qelt2/render/batcher/batcher.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::render::batcher {
namespace {

using display_list::DisplayList;
using display_list::Point;
using display_list::Rect;
using display_list::TextDecoration;
using display_list::TextShadow;

const Color BLACK{0, 0, 0, 1};

Point position(const Vertex& v) { return {v.position[0], v.position[1]}; }

// Throws when the batch is missing or is not geometry, which fails the test at that point.
const DrawBatch::Geometry& nth(const std::vector<DrawBatch>& batches, std::size_t i) {
  return std::get<DrawBatch::Geometry>(batches.at(i).value);
}

// The bounds of what a run of glyph vertices covers.
Rect covered(std::span<const Vertex> vertices) {
  // The bounds start inverted so that the first vertex replaces them; an empty span would come
  // back with a negative size.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vertex& v : vertices) {
    x0 = std::min(x0, v.position[0]);
    y0 = std::min(y0, v.position[1]);
    x1 = std::max(x1, v.position[0]);
    y1 = std::max(y1, v.position[1]);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The ink box of a laid-out run: every quad of a run has a bitmap.
Rect ink_of(const std::vector<text::GlyphQuad>& quads) {
  // Two opposite corners of each quad are enough to find the bounds.
  std::vector<Vertex> corners;
  for (const auto& q : quads) {
    corners.push_back({.position = {q.x, q.y}});
    corners.push_back({.position = {q.x + q.glyph.width, q.y + q.glyph.height}});
  }
  return covered(corners);
}

// The atlas and the batcher live for one whole test, so cached runs and atlas pages persist across
// its builds.
class TextCommandsTest : public ::testing::Test {
 protected:
  // Runs once before the first fixture is constructed, so the fonts are pinned before any atlas
  // member exists.
  static void SetUpTestSuite() { text::testing::pin_packaged_fonts(); }

  std::vector<DrawBatch> build() { return batcher.build(list, atlas); }
  // The run as the atlas lays it out, device pixels.
  std::vector<text::GlyphQuad> run(std::string_view text, std::uint16_t px_size, float max_width) {
    // Regular weight, no extra spacing and no family match the commands that the tests compare
    // with this run.
    return atlas.glyphs_for_run(text, px_size, false, max_width, 0, std::nullopt);
  }

  DisplayList list;
  text::FontAtlas atlas{std::nullopt};
  Batcher batcher;
};

// Works out the expected origin from the ink of the same run, then compares it with the first
// glyph vertex for each alignment and for the two boxes that switch a placement off.
TEST_F(TextCommandsTest, PlacesRunsByTheirInkBox) {
  enum class X { Left, Centre, Right };
  enum class Y { Box, Top, Middle, Bottom };
  struct Case {
    display_list::TextAlign align;
    Rect box;
    X x;
    Y y;
  };
  const Rect box{10, 20, 100, 30};
  const Case cases[] = {
      {4, box, X::Left, Y::Middle},
      {0, box, X::Left, Y::Top},
      {8, box, X::Left, Y::Bottom},
      {12, box, X::Left, Y::Middle},
      {5, box, X::Centre, Y::Middle},
      {6, box, X::Right, Y::Middle},
      {5, {10, 20, 5, 30}, X::Left, Y::Middle},  // narrower than the text: no centring
      {5, {10, 20, 100, 0}, X::Centre, Y::Box},  // no height: no vertical placement
  };
  for (const Case& c : cases) {
    // The scale factor is 1 here, so the box width serves as the device width unchanged.
    const auto quads = run("ab", 14, c.box.width);
    const Rect ink = ink_of(quads);
    // Left and Box are the cases without adjustment: the origin stays at the corner of the box.
    Point origin{c.box.x, c.box.y};
    // Ink need not start at x 0, so its own offset is taken off to centre what is visible.
    if (c.x == X::Centre) origin.x = c.box.x + (c.box.width - ink.width) * 0.5f - ink.x;
    if (c.x == X::Right) origin.x = c.box.x + c.box.width - ink.width - ink.x;
    if (c.y == Y::Top) origin.y = c.box.y - ink.y;
    if (c.y == Y::Middle) origin.y = c.box.y + (c.box.height - ink.height) * 0.5f - ink.y;
    if (c.y == Y::Bottom) origin.y = c.box.y + c.box.height - ink.height - ink.y;

    list.clear();
    list.push_text_in_box("ab", c.box, BLACK, c.align, 14, TextDecoration::None, 400);
    const auto batches = build();
    const Point first = position(nth(batches, 0).vertices[0]);
    // The run's origin and the glyph's offset are added in floating point on both sides, perhaps
    // in a different order, hence a tolerance instead of equality.
    EXPECT_NEAR(first.x, origin.x + quads[0].x, 1e-4) << int(c.align);
    EXPECT_NEAR(first.y, origin.y + quads[0].y, 1e-4) << int(c.align);
  }
}

TEST_F(TextCommandsTest, GlyphQuadsScaleBackToLogicalPixels) {
  batcher.set_scale_factor(2);
  list.push_text_in_box("a😀", {0, 0, 100, 0}, BLACK, 0, 14, TextDecoration::None, 400);
  // Size 14 and width 100 at scale 2 become 28 and 200, the values that the batcher's layout has
  // to use for the quads to match.
  const auto quads = run("a😀", 28, 200);
  ASSERT_EQ(quads.size(), 2u);
  const auto batches = build();
  const auto& v = nth(batches, 0).vertices;
  ASSERT_EQ(v.size(), 8u);
  const text::GlyphInfo& a = quads[0].glyph;
  // Device coordinates are divided by the scale factor of 2; sizes are halved in the same way
  // below.
  EXPECT_EQ(position(v[0]), (Point{quads[0].x / 2, quads[0].y / 2}));
  EXPECT_EQ(position(v[2]), (Point{(quads[0].x + a.width) / 2, (quads[0].y + a.height) / 2}));
  EXPECT_EQ(position(v[4]), (Point{quads[1].x / 2, quads[1].y / 2}));
  EXPECT_EQ(v[0].uv, (std::array<float, 2>{a.uv_x, a.uv_y}));
  EXPECT_EQ(v[2].uv, (std::array<float, 2>{a.uv_x + a.uv_w, a.uv_y + a.uv_h}));
  EXPECT_EQ(v[0].data, (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_EQ(v[4].data, (std::array<float, 4>{1, 0, 0, 0}));  // colour glyph
  EXPECT_EQ(v[0].data2, (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(TextCommandsTest, ShadowPrecedesTextAndDecorationsFollowTheInk) {
  list.push_opacity(0.5f);
  list.push_text_full("ab", {0, 0, 100, 0}, BLACK, 0, 20, 0, TextDecoration::Underline, 400,
                      std::nullopt, TextShadow{true, {1, 0, 0, 1}, 2, 3, 9});
  list.push_text_full("ab", {0, 0, 100, 0}, BLACK, 0, 14, 0, TextDecoration::LineThrough, 400,
                      std::nullopt, TextShadow{});
  const auto batches = build();
  ASSERT_EQ(batches.size(), 2u);
  const auto& rects = nth(batches, 0);
  const auto& text = nth(batches, 1);
  EXPECT_EQ(rects.kind, BatchKind::Rect);
  // Six quads of four vertices: the shadow's two glyphs at 0..7, the first text's at 8..15 and the
  // second text's at 16..23.
  ASSERT_EQ(text.vertices.size(), 4u * 6);
  const std::span<const Vertex> glyphs(text.vertices);
  // The sharp shadow copy comes first, in its own colour.
  EXPECT_EQ(position(text.vertices[0]),
            (Point{position(text.vertices[8]).x + 2, position(text.vertices[8]).y + 3}));
  // The opacity of 0.5 scales the alpha of the shadow and of the text, and leaves red, green and
  // blue as they were.
  EXPECT_EQ(text.vertices[0].color, (std::array<float, 4>{1, 0, 0, 0.5f}));
  EXPECT_EQ(text.vertices[8].color, (std::array<float, 4>{0, 0, 0, 0.5f}));
  // Underline: below the ink by 2, 20 × 0.07 thick; line-through: mid-ink, at least 1 thick,
  // both starting at the run's origin and as wide as the ink.
  const Rect underlined = covered(glyphs.subspan(8, 8));
  // The second text has no shadow, so its own glyphs follow directly after the first text.
  const Rect struck = covered(glyphs.subspan(16, 8));
  EXPECT_EQ(position(rects.vertices[0]), (Point{0, underlined.y + underlined.height + 2}));
  EXPECT_FLOAT_EQ(position(rects.vertices[2]).y - position(rects.vertices[0]).y, 1.4f);
  EXPECT_FLOAT_EQ(position(rects.vertices[2]).x, underlined.width);
  EXPECT_EQ(position(rects.vertices[4]), (Point{0, struck.y + struck.height * 0.5f}));
  // 14 × 0.07 is 0.98, so the line takes the minimum thickness of 1.
  EXPECT_FLOAT_EQ(position(rects.vertices[6]).y, struck.y + struck.height * 0.5f + 1);
  EXPECT_FLOAT_EQ(position(rects.vertices[6]).x, struck.width);
  EXPECT_EQ(rects.vertices[0].color[3], 0.5f);
}

// Neither an empty string nor a run of spaces may leave a batch behind, even when the spaces ask
// for an underline.
TEST_F(TextCommandsTest, BlankTextDrawsNothing) {
  list.push_text("", {0, 0, 100, 30}, BLACK, 14);
  list.push_text_in_box("   ", {0, 0, 100, 30}, BLACK, 4, 14, TextDecoration::Underline, 400);
  EXPECT_TRUE(build().empty());
}

// The cache size stands for the number of different runs: the first two commands share one, while
// another font size and a small letter spacing each add one.
TEST_F(TextCommandsTest, RunsAreCachedByKeyAndEvictedWhenUnused) {
  list.push_text("ab", {0, 0, 100, 30}, BLACK, 14);
  list.push_text("ab", {0, 40, 100, 30}, BLACK, 14);
  list.push_text("ab", {0, 0, 100, 30}, BLACK, 20);
  list.push_text_full("ab", {0, 0, 100, 30}, BLACK, 4, 14, 0.004f, TextDecoration::None, 400,
                      std::nullopt, TextShadow{});
  build();
  EXPECT_EQ(batcher.cached_glyph_runs(), 3u);
  // Building the same list again must find its runs and add none.
  build();
  EXPECT_EQ(batcher.cached_glyph_runs(), 3u);
  list.clear();
  build();
  build();  // the pruning build: last used one build ago, kept
  EXPECT_EQ(batcher.cached_glyph_runs(), 3u);
  // With no text in the list nothing renews the runs, so they are gone by the end of these builds.
  for (int frame = 0; frame < 4; ++frame) build();
  EXPECT_EQ(batcher.cached_glyph_runs(), 0u);
}

TEST_F(TextCommandsTest, CaretMeasuresCharactersBeforeItsClampedOffset) {
  const std::string text = "aйcde";  // the second character takes two bytes
  struct Case {
    std::size_t offset;
    std::uint32_t weight;
    std::size_t chars;
    bool bold;
  };
  // Offsets count bytes in a text of 6 bytes and 5 characters: 100 is cut to the end, 3 follows
  // the two-byte character and gives 2. The weights on either side of 700 fix where bold measuring
  // starts.
  const Case cases[] = {{6, 400, 5, false},
                        {100, 700, 5, true},
                        {100, 600, 5, false},
                        {3, 699, 2, false},
                        {2, 400, 1, false}};  // inside a character: its start
  for (const Case& c : cases) {
    list.clear();
    list.push_caret(text, c.offset, c.weight, BLACK, 5, 7, 20, 14, std::nullopt);
    // The expected width comes from the same atlas at 14 pixels, since the scale factor is 1.
    const float width = atlas.measure_line(text, 14, c.chars, c.bold, std::nullopt);
    const auto batches = build();
    const auto& v = nth(batches, 0).vertices;
    EXPECT_EQ(position(v[0]), (Point{5 + width, 7})) << c.offset;
    EXPECT_FLOAT_EQ(position(v[2]).x - position(v[0]).x, 1.5f);
  }
}

// The expected ends are the measured widths of 1 and 3 characters added to the selection's x of 5.
TEST_F(TextCommandsTest, SelectionSpansItsEndsAtLeastOnePixelWide) {
  const float start = 5 + atlas.measure_line("hello", 14, 1, false, std::nullopt);
  const float end = 5 + atlas.measure_line("hello", 14, 3, false, std::nullopt);
  list.push_selection("hello", 1, 3, BLACK, 5, 7, 20, 14);
  list.push_selection("a\u0378b", 1, 3, BLACK, 5, 7, 20, 14);  // over a character no font maps
  const auto batches = build();
  const auto& v = nth(batches, 0).vertices;
  EXPECT_EQ(position(v[0]), (Point{start - 1, 6}));  // radii 2 add the one-pixel margin
  // The bottom is y 7 plus height 20 plus the margin of 1.
  EXPECT_EQ(position(v[2]), (Point{end + 1, 28}));
  EXPECT_EQ(v[0].data, (std::array<float, 4>{2, 2, 2, 2}));
  // The second selection covers just the two bytes of that character, which add no width. It gets
  // the minimum width of 1, plus a margin of 1 on each side.
  EXPECT_FLOAT_EQ(position(v[6]).x - position(v[4]).x, 1 + 2);
}

TEST_F(TextCommandsTest, APageRestartDuringABuildBatchesTheListAgain) {
  // A twin atlas finds the size of "M" that no longer fits once "Q" and the smaller ones are in.
  text::FontAtlas twin(std::nullopt);
  // The twin must receive the same glyphs in the same order as the fixture's atlas below, or the
  // size found here would not be the one that overflows there.
  twin.glyphs_for_run("Q", 10, false, 0, 0, std::nullopt);
  // Each pass adds a larger "M" until the generation changes; the loop then stops without raising
  // the size, so overflow is the first one that did not fit.
  std::uint16_t overflow = 150;
  while (twin.glyph_for_char(U'M', overflow), twin.generation() == 0) ++overflow;

  list.push_text_in_box("Q", {0, 0, 0, 0}, BLACK, 0, 10, TextDecoration::None, 400);
  // Puts "Q" into both the atlas and the batcher's run cache before the page is filled.
  build();
  // Stops one short of the overflowing size, leaving the page full but not restarted.
  for (std::uint16_t px = 150; px < overflow; ++px) atlas.glyph_for_char(U'M', px);
  // The restart has to happen inside the next build; an earlier one would make the test prove
  // nothing.
  ASSERT_EQ(atlas.generation(), 0u);
  // "Q" comes from the cache with its old page's coordinates; then "M" starts the page over.
  list.push_text_in_box("M", {0, 0, 0, 0}, BLACK, 0, overflow, TextDecoration::None, 400);
  const auto batches = build();
  ASSERT_EQ(atlas.generation(), 1u);
  // Looked up after the build, so these are the coordinates of "Q" on the new page.
  const text::GlyphInfo& q = *atlas.glyph_info(*atlas.glyph_for_char(U'Q', 10));
  const auto& v = nth(batches, 0).vertices;
  // One quad for each of the two letters: nothing from before the restart may remain in the
  // output.
  ASSERT_EQ(v.size(), 8u);
  // Stale coordinates from the cached run would differ from these and show the wrong part of the
  // page.
  EXPECT_EQ(v[0].uv, (std::array<float, 2>{q.uv_x, q.uv_y}));
}

}  // namespace
}  // namespace qelt2::render::batcher
