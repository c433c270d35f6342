/*
 * Checks occlusion through whole builds: a test fills a display list, builds it with the batcher
 * and looks at the batches that come out. Most cases paint the command under test in blue and what
 * lies over it in green, so that counting vertices by colour tells which of them survived. The
 * tables run many small lists through one batcher, clearing the list before each case.
 */
#include "qelt2/render/batcher/occlusion.h"

#include <gtest/gtest.h>

#include <functional>

#include "qelt2/render/batcher/batcher.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::render::batcher {
namespace {

using display_list::Border;
using display_list::CornerRadii;
using display_list::DisplayList;
using display_list::DrawCommand;
using display_list::LayerEffect;
using display_list::SideBorders;
using display_list::Transform;

const Color BLUE{0, 0, 1, 1};
const Color GREEN{0, 1, 0, 1};

class OcclusionTest : public ::testing::Test {
 protected:
  // Runs once before the first test, so the fonts are pinned before any fixture creates its atlas.
  static void SetUpTestSuite() { text::testing::pin_packaged_fonts(); }

  // Builds anew on each call, so a test that asks for vertices twice also builds twice.
  std::vector<DrawBatch> build() { return batcher.build(list, atlas); }
  // Vertices drawn in `color` (all of them when absent), over every geometry batch.
  std::size_t vertices_of(std::optional<Color> color) {
    std::size_t count = 0;
    for (const DrawBatch& batch : build()) {
      if (const auto* g = std::get_if<DrawBatch::Geometry>(&batch.value)) {
        // Compares colours exactly, which works because the tests count plain values such as 0 and
        // 1; a box faded by opacity is better counted without a colour.
        for (const Vertex& v : g->vertices)
          if (!color || v.color == std::array<float, 4>{color->r, color->g, color->b, color->a}) ++count;
      }
    }
    return count;
  }
  // Spans 10..30 both ways, well within the 0..50 of cover().
  void under() { list.push_rounded_rect({10, 10, 20, 20}, BLUE, {}); }
  void cover() { list.push_rounded_rect({0, 0, 50, 50}, GREEN, {}); }

  DisplayList list;
  text::FontAtlas atlas{std::nullopt};
  Batcher batcher;
};

// Each case puts a blue box down and then varies one property of what is painted over it, so a
// failure points at the one condition that covering() or covered() got wrong.
TEST_F(OcclusionTest, OnlyALaterOpaqueSquareBoxOverAllOfACommandHidesIt) {
  struct Case {
    const char* name;
    std::function<void(DisplayList&)> paint;  // the box under, then what may cover it
    bool hidden;
  };
  const auto under = [](DisplayList& l) { l.push_rounded_rect({10, 10, 20, 20}, BLUE, {}); };
  const auto cover = [](DisplayList& l) { l.push_rounded_rect({0, 0, 50, 50}, GREEN, {}); };
  const Case cases[] = {
      {"opaque square box", [&](DisplayList& l) { under(l); cover(l); }, true},
      {"the same rect", [&](DisplayList& l) { under(l); l.push_rounded_rect({10, 10, 20, 20}, GREEN, {}); }, true},
      {"opaque border", [&](DisplayList& l) {
         // A border counts as covering when its colour is opaque too, so the box covers out to its
         // edges.
         under(l);
         l.push_rounded_rect_bordered({0, 0, 50, 50}, GREEN, {}, Border{{1, 0, 0, 1}, 2});
       }, true},
      {"rounded box", [&](DisplayList& l) { under(l); l.push_rounded_rect({0, 0, 50, 50}, GREEN, CornerRadii::all(4)); }, false},
      {"translucent box", [&](DisplayList& l) { under(l); l.push_rounded_rect({0, 0, 50, 50}, {0, 1, 0, 0.5f}, {}); }, false},
      {"translucent border", [&](DisplayList& l) {
         // The fill is opaque, but the box under would show through a border of alpha 0.5.
         under(l);
         l.push_rounded_rect_bordered({0, 0, 50, 50}, GREEN, {}, Border{{1, 0, 0, 0.5f}, 2});
       }, false},
      {"side borders", [&](DisplayList& l) {
         // Side borders rule a box out as a cover even when they are opaque, as here.
         under(l);
         DrawCommand::RoundedRect box{.rect = {0, 0, 50, 50}, .fill = GREEN};
         box.side_borders = SideBorders{1, 1, 1, 1, {1, 0, 0, 1}};
         l.push_drawable(box);
       }, false},
      {"under opacity", [&](DisplayList& l) { under(l); l.push_opacity(0.5f); cover(l); l.pop_opacity(); }, false},
      {"rotated", [&](DisplayList& l) { under(l); l.push_transform({0, 1, -1, 0, 50, 0}); cover(l); l.pop_transform(); }, false},
      {"moved over it", [&](DisplayList& l) { l.push_transform(Transform::translate(60, 0)); under(l); l.pop_transform();
                                              // Both boxes are moved by 60, to 70..90 and 60..110
                                              // across, so the comparison has to happen after the
                                              // transform.
                                              l.push_transform(Transform::translate(60, 0)); cover(l); l.pop_transform(); }, true},
      {"partly over it", [&](DisplayList& l) { under(l); l.push_rounded_rect({15, 0, 50, 50}, GREEN, {}); }, false},
      {"drawn before it", [&](DisplayList& l) { cover(l); under(l); }, false},
      {"in a rounded clip", [&](DisplayList& l) {
         // The corners of the clip fade the box, so it does not count as a cover although the blue
         // box is far from them.
         under(l); l.push_clip_rounded({0, 0, 50, 50}, CornerRadii::all(6)); cover(l); l.pop_clip();
       }, false},
      {"in a square clip over it", [&](DisplayList& l) { under(l); l.push_clip({5, 5, 40, 40}); cover(l); l.pop_clip(); }, true},
      {"in a square clip beside it", [&](DisplayList& l) { under(l); l.push_clip({20, 0, 30, 50}); cover(l); l.pop_clip(); }, false},
      {"under it in an inner clip", [&](DisplayList& l) { l.push_clip({0, 0, 40, 40}); under(l); l.pop_clip(); cover(l); }, true},
      {"across an effect", [&](DisplayList& l) {
         // The cover lies in scope 1 and the blue box in scope 0, and covers are dropped between
         // scopes.
         under(l); l.push_effect({LayerEffect::BLUR, 4}, {0, 0, 50, 50}); cover(l); l.pop_effect();
       }, false},
  };
  for (const Case& c : cases) {
    list.clear();
    c.paint(list);
    const std::size_t blue = vertices_of(BLUE);
    EXPECT_EQ(blue == 0, c.hidden) << c.name;
    EXPECT_GT(vertices_of(std::nullopt), blue) << c.name;  // the box over it is drawn
  }
}

// Covers the order of drawing within a group: an image comes after the shapes of its group even
// when a shape follows it in the list.
TEST_F(OcclusionTest, KindsDrawnAfterTheShapesOfTheirGroupStayUnlessAFlushComesBetween) {
  list.push_image({10, 10, 20, 20}, {0, 0, 1, 1}, BLUE, 3);
  cover();
  EXPECT_EQ(vertices_of(BLUE), 4u);  // the image is drawn after the box
  list.clear();
  list.push_image({10, 10, 20, 20}, {0, 0, 1, 1}, BLUE, 3);
  // The barrier puts the box into a later group than the image, so the box is now really drawn
  // over it.
  list.push_barrier();
  cover();
  EXPECT_EQ(vertices_of(BLUE), 0u);
  list.clear();
  list.push_text("ab", {10, 10, 20, 20}, BLUE, 12);
  list.push_barrier();
  cover();
  EXPECT_GT(vertices_of(BLUE), 0u);  // texts are never hidden
}

// The opacity left open has to reach the state that the layer is scanned with; otherwise cover()
// would pass for opaque and hide the box under it.
TEST_F(OcclusionTest, AnOverlayLayerStartsWithTheOpacityTheListBeforeItLeftOpen) {
  list.push_opacity(0.5f);  // never popped: the layer's boxes are translucent too
  list.push_layer();
  under();
  cover();
  list.pop_layer();
  // Two boxes of four vertices each; a hidden one would leave 4.
  EXPECT_EQ(vertices_of(std::nullopt), 8u);
}

// Leaving out a command's geometry must not leave out its effect on the order. Without the flush
// the text would stay in one group with the box and be drawn over it.
TEST_F(OcclusionTest, AHiddenShadowStillFlushesThePendingTextUnderIt) {
  list.push_text("ab", {10, 10, 20, 20}, BLUE, 12);
  list.push_box_shadow({10, 10, 20, 20}, BLUE, {}, 0, 0, 2, false);
  cover();
  std::vector<BatchKind> kinds;
  // std::get throws for a batch that is not geometry, so an unexpected kind of batch fails the
  // test.
  for (const DrawBatch& batch : build()) kinds.push_back(std::get<DrawBatch::Geometry>(batch.value).kind);
  EXPECT_EQ(kinds, (std::vector<BatchKind>{BatchKind::Text, BatchKind::Rect}));  // the box stays over the text
  EXPECT_EQ(vertices_of(BLUE) > 4, true);  // the glyphs only: the shadow is gone
}

TEST_F(OcclusionTest, TransparentBoxesAndBoxesOutsideTheirClipAddNoGeometry) {
  struct Case {
    const char* name;
    std::function<void(DisplayList&)> paint;
    bool drawn;
  };
  // Blue with alpha 0, so it is only the alpha that makes these commands invisible.
  const Color clear{0, 0, 1, 0};
  const Case cases[] = {
      {"alpha 0", [&](DisplayList& l) { l.push_rounded_rect({0, 0, 10, 10}, clear, {}); }, false},
      {"alpha 0 with a border", [&](DisplayList& l) {
         // The visible border keeps the box although its fill is clear.
         l.push_rounded_rect_bordered({0, 0, 10, 10}, clear, {}, Border{BLUE, 1});
       }, true},
      {"alpha 0 with a clear border", [&](DisplayList& l) {
         l.push_rounded_rect_bordered({0, 0, 10, 10}, clear, {}, Border{clear, 1});
       }, false},
      {"opacity 0", [&](DisplayList& l) { l.push_opacity(0); l.push_rounded_rect({0, 0, 10, 10}, BLUE, {}); l.pop_opacity(); }, false},
      {"clear shadow", [&](DisplayList& l) { l.push_box_shadow({0, 0, 10, 10}, clear, {}, 0, 0, 4, false); }, false},
      {"clear outline", [&](DisplayList& l) { l.push_outline({0, 0, 10, 10}, clear, {}, 2, 0); }, false},
      {"outside its clip", [&](DisplayList& l) {
         // The box starts at 20, beyond the clip edge at 10 and the one pixel of room after it.
         l.push_clip({0, 0, 10, 10}); l.push_rounded_rect({20, 0, 10, 10}, BLUE, {}); l.pop_clip();
       }, false},
      {"touching its clip", [&](DisplayList& l) {
         // The box overlaps the clip from 9 to 10 and has to be drawn.
         l.push_clip({0, 0, 10, 10}); l.push_rounded_rect({9, 0, 10, 10}, BLUE, {}); l.pop_clip();
       }, true},
  };
  for (const Case& c : cases) {
    list.clear();
    c.paint(list);
    EXPECT_EQ(!build().empty(), c.drawn) << c.name;
  }
}

TEST_F(OcclusionTest, AFirstOpaqueBoxOverTheWholeSceneBecomesItsClearColour) {
  struct Case {
    const char* name;
    std::function<void(DisplayList&)> paint;
    bool background;
  };
  const Case cases[] = {
      {"whole scene", [](DisplayList& l) { l.push_rounded_rect({0, 0, 100, 80}, GREEN, {}); }, true},
      {"beyond the scene", [](DisplayList& l) { l.push_rounded_rect({-5, -5, 200, 200}, GREEN, {}); }, true},
      {"after a clear box", [](DisplayList& l) {
         // This box is invisible and hidden, so the search for a background passes over it to the
         // next one.
         l.push_rounded_rect({0, 0, 10, 10}, {0, 0, 0, 0}, {});
         l.push_rounded_rect({0, 0, 100, 80}, GREEN, {});
       }, true},
      {"short of the scene", [](DisplayList& l) { l.push_rounded_rect({0, 0, 100, 79}, GREEN, {}); }, false},
      {"bordered", [](DisplayList& l) { l.push_rounded_rect_bordered({0, 0, 100, 80}, GREEN, {}, Border{BLUE, 1}); }, false},
      {"after another box", [](DisplayList& l) {
         // Reaching to 200, this box is not contained in the one after it and stays visible; being
         // rounded it cannot be the background, so the search ends here.
         l.push_rounded_rect({0, 0, 200, 10}, BLUE, CornerRadii::all(2));
         l.push_rounded_rect({0, 0, 100, 80}, GREEN, {});
       }, false},
      {"inside an effect", [](DisplayList& l) {
         // The box is in scope 1, where the search for a background stops.
         l.push_effect({LayerEffect::BLUR, 4}, {0, 0, 100, 80});
         l.push_rounded_rect({0, 0, 100, 80}, GREEN, {});
         l.pop_effect();
       }, false},
      {"in an overlay layer", [](DisplayList& l) {
         l.push_layer(); l.push_rounded_rect({0, 0, 100, 80}, GREEN, {}); l.pop_layer();
       }, false},
  };
  batcher.set_scene_size(100, 80);
  for (const Case& c : cases) {
    list.clear();
    c.paint(list);
    // Has to come first: it runs the build whose background is read below.
    const std::size_t green = vertices_of(GREEN);
    EXPECT_EQ(batcher.background().has_value(), c.background) << c.name;
    EXPECT_EQ(green == 0, c.background) << c.name;
    if (c.background) {
      EXPECT_EQ(*batcher.background(), GREEN) << c.name;
    }
  }
  // A scene of 0 × 0 turns the background off, so the same box is drawn with its four vertices.
  batcher.set_scene_size(0, 0);
  list.clear();
  list.push_rounded_rect({0, 0, 100, 80}, GREEN, {});
  EXPECT_EQ(vertices_of(GREEN), 4u);
  EXPECT_FALSE(batcher.background());
}

// The barrier separates the two boxes into groups, but batches that are alike are still merged
// into one.
TEST_F(OcclusionTest, AFlushedBatchJoinsTheOneBeforeItWithTheSameKey) {
  under();
  list.push_barrier();
  list.push_rounded_rect({40, 0, 5, 5}, GREEN, {});
  const auto batches = build();
  // Stops the test here on a wrong count, before batches[0] is read.
  ASSERT_EQ(batches.size(), 1u);
  const auto& joined = std::get<DrawBatch::Geometry>(batches[0].value);
  EXPECT_EQ(joined.vertices.size(), 8u);
  // The second box repeats the pattern 0 1 2 0 2 3 moved by the 4 vertices already there.
  EXPECT_EQ(joined.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

}  // namespace
}  // namespace qelt2::render::batcher
