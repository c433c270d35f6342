/*
 * Checks the batches that Batcher makes from small display lists: their order and number, the
 * values in their vertices, and the reuse of storage and of earlier results. Most cases push
 * commands to the fixture's list, call build() and look at the outcome through kinds() and
 * geometry(). The cases on copying run one batcher over successive lists and compare it with a new
 * batcher given the same list. Expected positions are worked out by hand from the pushed rects,
 * with four vertices to a quad starting at the top left.
 */
#include "qelt2/render/batcher/batcher.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "qelt2/render/batcher/color_packing.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::render::batcher {
namespace {

using display_list::ClipRect;
using display_list::CornerRadii;
using display_list::DisplayList;
using display_list::LayerEffect;
using display_list::Point;
using display_list::Rect;
using display_list::Transform;

const Color RED{1, 0, 0, 1};
const Color BLUE{0, 0, 1, 1};

const DrawBatch::Geometry& geometry(const DrawBatch& batch) {
  const auto* g = std::get_if<DrawBatch::Geometry>(&batch.value);
  if (g == nullptr) ADD_FAILURE() << "not a geometry batch";
  // A wrong batch type is recorded as a failure, and the empty geometry returned then lets the
  // caller go on without a null pointer. Otherwise the reference points into `batch`, which must
  // outlive it.
  static const DrawBatch::Geometry none{};
  return g ? *g : none;
}

// Effect markers are passed over, so the result lists geometry batches only.
std::vector<BatchKind> kinds(const std::vector<DrawBatch>& batches) {
  std::vector<BatchKind> out;
  for (const DrawBatch& b : batches)
    if (const auto* g = std::get_if<DrawBatch::Geometry>(&b.value)) out.push_back(g->kind);
  return out;
}

Point position(const Vertex& v) { return {v.position[0], v.position[1]}; }

class BatcherTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite and so before any fixture builds its atlas. Each
  // test gets a new list, atlas and batcher.
  static void SetUpTestSuite() { text::testing::pin_packaged_fonts(); }

  std::vector<DrawBatch> build() { return batcher.build(list, atlas); }
  void rect(float x = 0) { list.push_rounded_rect({x, 0, 10, 10}, RED, {}); }
  void text() { list.push_text("ab", {0, 0, 100, 30}, RED, 14); }

  DisplayList list;
  text::FontAtlas atlas{std::nullopt};
  Batcher batcher;
};

TEST_F(BatcherTest, EmptyListGivesNoBatches) { EXPECT_TRUE(build().empty()); }

// The shadow lies over the pending text, so the first rect and text are flushed ahead of it. In
// the next group the line comes out before the image although it was pushed later, because Line
// ranks 3 and Image 4.
TEST_F(BatcherTest, SameKeyMergesAndKindsDrawInRankOrderUntilABarrier) {
  text();
  rect();
  list.push_box_shadow({0, 0, 40, 30}, RED, {}, 0, 0, 0, false);  // over the text: flushes what came before
  list.push_image({0, 0, 5, 5}, {0, 0, 1, 1}, RED, 7);
  list.push_polyline({{0, 0}, {5, 5}}, RED, 1);
  rect(20);
  list.push_barrier();
  text();
  rect(40);
  const auto batches = build();
  EXPECT_EQ(kinds(batches),
            (std::vector<BatchKind>{BatchKind::Rect, BatchKind::Text,  // before the shadow
                                    BatchKind::Rect, BatchKind::Line, BatchKind::Image,  // before the barrier
                                    BatchKind::Rect, BatchKind::Text}));
  EXPECT_EQ(geometry(batches[2]).vertices.size(), 8u);  // the shadow, then the rect
  EXPECT_EQ(geometry(batches[2]).vertices[0].data2[0], SHADOW_QUAD);
  EXPECT_EQ(geometry(batches[4]).texture, 7u);
}

// No shadow meets the glyph quads still pending, so all rounds stay in one flush group. Three
// shadows and three cards make 6 quads, or 24 vertices, in the order pushed.
TEST_F(BatcherTest, ShadowsAwayFromPendingTextJoinTheShapesInPaintOrder) {
  // Two rows of cards with a shadow each; a later shadow overlaps the card before it.
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i) * 40;
    list.push_box_shadow({x, 50, 38, 20}, RED, {}, 4, 0, 1, false);
    list.push_rounded_rect({x, 50, 38, 20}, BLUE, {});
    list.push_text("ab", {x, 50, 38, 20}, RED, 12);
  }
  const auto batches = build();
  EXPECT_EQ(kinds(batches), (std::vector<BatchKind>{BatchKind::Rect, BatchKind::Text}));
  const auto& shapes = geometry(batches[0]).vertices;
  ASSERT_EQ(shapes.size(), 24u);
  for (std::size_t quad = 0; quad < 6; ++quad) {
    EXPECT_EQ(shapes[quad * 4].data2[0] == SHADOW_QUAD, quad % 2 == 0) << quad;  // shadow, card, shadow, ...
  }
  // A shadow over text that is still pending waits for it to be drawn first.
  list.clear();
  // Rect ranks before Text, so Text coming out first shows that the shadow caused a flush.
  list.push_text("ab", {0, 0, 40, 20}, RED, 12);
  list.push_box_shadow({0, 0, 40, 20}, RED, {}, 4, 0, 1, false);
  EXPECT_EQ(kinds(build()), (std::vector<BatchKind>{BatchKind::Text, BatchKind::Rect}));
}

// Each case puts one command between a rect with text and a second rect. Without a flush the rects
// merge and two batches remain; after a flush the second rect stands alone, as the text batch lies
// between them. Effects and the glow add a batch of their own, which makes four.
TEST_F(BatcherTest, FlushPointsCutTheBatching) {
  struct Case {
    const char* name;
    void (*between)(DisplayList&);
    std::size_t batches;
  };
  // Opacity and transform are worked into the vertices and are no part of the batch key, so they
  // need no flush. Popping a clip that was never pushed still causes one.
  const Case cases[] = {
      {"nothing", [](DisplayList&) {}, 2},
      {"opacity", [](DisplayList& l) { l.push_opacity(0.5f); }, 2},
      {"transform", [](DisplayList& l) { l.push_transform(Transform::translate(1, 1)); }, 2},
      {"barrier", [](DisplayList& l) { l.push_barrier(); }, 3},
      {"clip", [](DisplayList& l) { l.push_clip({0, 0, 100, 100}); }, 3},
      {"clip pop", [](DisplayList& l) { l.pop_clip(); }, 3},
      {"no-op effect", [](DisplayList& l) { l.push_effect(LayerEffect{}, {0, 0, 1, 1}); }, 4},
      {"effect end", [](DisplayList& l) { l.pop_effect(); }, 4},
      {"glow", [](DisplayList& l) { l.push_glow({0, 0, 1, 1}, RED, {}, 0, 0, 2); }, 4},
  };
  for (const Case& c : cases) {
    list.clear();
    rect();
    text();
    c.between(list);
    rect(20);
    EXPECT_EQ(build().size(), c.batches) << c.name;
  }
}

// Twelve keys exceed the linear search limit of 8, so the second round finds its batches through
// the hash map. The textures are pushed from 12 down to 1 and come out ascending, each with two
// quads.
TEST_F(BatcherTest, ManyKeysInOneGroupStillMergeAndSortByTexture) {
  for (int round = 0; round < 2; ++round)
    for (std::uint32_t texture = 12; texture >= 1; --texture)
      list.push_image({0, 0, 1, 1}, {0, 0, 1, 1}, RED, texture);
  const auto batches = build();
  ASSERT_EQ(batches.size(), 12u);
  for (std::uint32_t i = 0; i < 12; ++i) {
    EXPECT_EQ(geometry(batches[i]).texture, i + 1);
    EXPECT_EQ(geometry(batches[i]).vertices.size(), 8u);
  }
}

// The unclipped image comes first although Image ranks after Rect, so here the clip counts before
// the kind. The rounded and the square clip tie in the sort and stay in order of use, yet they
// differ in equality and hash, which keeps their batches apart.
TEST_F(BatcherTest, TiesKeepFirstUseOrder) {
  const ClipRect square{0, 0, 10, 10, {}, true};
  ClipRect rounded = square;
  rounded.radii = CornerRadii::all(4);
  const std::vector<BatchKey> keys{{std::nullopt, rounded, BatchKind::Rect},
                                   {std::nullopt, square, BatchKind::Text},
                                   {std::nullopt, square, BatchKind::Rect},
                                   {std::nullopt, ClipRect::none(), BatchKind::Image}};
  std::vector<std::size_t> order;
  flush_order(keys, order);
  EXPECT_EQ(order, (std::vector<std::size_t>{3, 0, 2, 1}));
  EXPECT_FALSE(keys[0] == keys[2]);
  EXPECT_NE(BatchKeyHash{}(keys[0]), BatchKeyHash{}(keys[2]));
}

// The text is pushed last but belongs to the root list, so it is drawn first. The line at depth
// one follows, then the image at depth two, although the image was pushed before both.
TEST_F(BatcherTest, RootListDrawsBeforeEachLayerDepth) {
  list.push_layer();
  list.push_layer();
  list.push_image({0, 0, 1, 1}, {0, 0, 1, 1}, RED, 2);
  list.pop_layer();
  list.push_polyline({{0, 0}, {5, 5}}, RED, 1);
  list.pop_layer();
  text();
  EXPECT_EQ(kinds(build()),
            (std::vector<BatchKind>{BatchKind::Text, BatchKind::Line, BatchKind::Image}));
}

// 17500 rects give 70000 vertices. The first batch takes 16384 rects, so the second starts with
// the rect at x = 16384 and its indices start again at 0.
TEST_F(BatcherTest, OverLongBatchesSplitAtTheVertexLimit) {
  for (int i = 0; i < 17500; ++i) rect(static_cast<float>(i));
  const auto batches = build();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(geometry(batches[0]).vertices.size(), 65536u);
  EXPECT_EQ(geometry(batches[1]).vertices.size(), 4464u);
  EXPECT_EQ(geometry(batches[1]).indices.front(), 0u);
  EXPECT_EQ(position(geometry(batches[1]).vertices[0]).x, 16384.0f);
}

// The three rects share a batch because opacity does not split it; vertices 0, 4 and 8 are the
// first of each. Their alphas are 0.5 * 0.5 = 0.25, then 0.5 after one pop, then 1.
TEST_F(BatcherTest, NestedOpacityMultipliesAndPopRestores) {
  list.push_opacity(0.5f);
  list.push_opacity(0.5f);
  rect();
  list.pop_opacity();
  rect(20);
  list.pop_opacity();
  list.pop_opacity();  // unbalanced: keeps 1
  rect(40);
  const auto batches = build();
  const auto& v = geometry(batches.at(0)).vertices;
  EXPECT_FLOAT_EQ(v[0].color[3], 0.25f);
  EXPECT_FLOAT_EQ(v[4].color[3], 0.5f);
  EXPECT_FLOAT_EQ(v[8].color[3], 1.0f);
}

// The inner rotation applies first and the translation after it: corner (10, 20) turns to (-20,
// 10) and moves to (80, 10). The third pop has no matching push and leaves the last rect
// untransformed.
TEST_F(BatcherTest, TransformsAreReplayedPerCorner) {
  list.push_transform(Transform::translate(100, 0));
  list.push_transform({0, 1, -1, 0, 0, 0});  // 90° rotation
  list.push_rounded_rect({0, 0, 10, 20}, RED, {});
  list.pop_transform();
  list.pop_transform();
  list.pop_transform();
  rect();
  const auto batches = build();
  const auto& v = geometry(batches.at(0)).vertices;
  EXPECT_EQ(position(v[0]), (Point{100, 0}));
  EXPECT_EQ(position(v[1]), (Point{100, 10}));
  EXPECT_EQ(position(v[2]), (Point{80, 10}));
  EXPECT_EQ(position(v[3]), (Point{80, 0}));
  EXPECT_EQ(position(v[5]), (Point{10, 0}));
}

// Positions stay in logical units while the vertex data is scaled: radii 1 to 4 become 2 to 8, and
// the border width 1.5 becomes 3.
TEST_F(BatcherTest, RectVertexCarriesRadiiBorderAndSizeInPhysicalPixels) {
  batcher.set_scale_factor(2);
  list.push_opacity(0.5f);
  list.push_rounded_rect_bordered({10, 20, 30, 40.3f}, RED, CornerRadii{1, 2, 3, 4},
                                  {Color{0.5f, 1, 0, 1}, 1.5f});
  const auto batches = build();
  const auto& v = geometry(batches.at(0)).vertices;
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(position(v[0]), (Point{9, 19}));  // one pixel of room for the rounded edge
  EXPECT_FLOAT_EQ(v[0].uv[0], -1.0f / 30);
  EXPECT_FLOAT_EQ(v[2].uv[1], 1 + 1.0f / 40.3f);
  EXPECT_EQ(v[0].color, (std::array<float, 4>{1, 0, 0, 0.5f}));
  EXPECT_EQ(v[0].data, (std::array<float, 4>{2, 4, 6, 8}));
  // The width 30 becomes 60. The height 40.3 becomes 80.6 and rounds to 81, sharing its number
  // with the border alpha, which at half opacity is 127.5 and rounds to 128.
  EXPECT_EQ(v[0].data2, (std::array<float, 4>{3, 128 * 65536 + 255 * 256, 60, 81 * 256 + 128}));
}

// A radius of exactly 0.5 leaves the quad at the rect's own size. One corner of 0.6 is enough to
// grow it by a pixel on all four sides, from 9 to 21. Both quads share a batch, so the second
// starts at vertex 4.
TEST_F(BatcherTest, RoundingMarginStartsAboveHalfAPixel) {
  list.push_rounded_rect({10, 10, 10, 10}, RED, CornerRadii::all(0.5f));
  list.push_rounded_rect({10, 10, 10, 10}, RED, {0.6f, 0, 0, 0});
  const auto batches = build();
  const auto& v = geometry(batches.at(0)).vertices;
  EXPECT_EQ(position(v[0]), (Point{10, 10}));
  EXPECT_EQ(v[0].uv, (std::array<float, 2>{0, 0}));
  EXPECT_EQ(position(v[4]), (Point{9, 9}));
  EXPECT_EQ(position(v[6]), (Point{21, 21}));
}

// The side borders take the place of the plain border, whose width of 3 and red color do not show
// up. Their blue packs to 255, and the widths go two to a number: 1 * 256 + 2 = 258 and 3 * 256 +
// 4 = 772.
TEST_F(BatcherTest, SideBordersPackWidthsAndBorderAlpha) {
  display_list::DrawCommand::RoundedRect sided{.rect = {0, 0, 10, 10}, .fill = RED};
  sided.border = display_list::Border{RED, 3};
  sided.side_borders = display_list::SideBorders{1, 2, 3, 4, Color{0, 0, 1, 0.5f}};
  list.push_drawable(sided);
  const auto batches = build();
  const auto& v = geometry(batches.at(0)).vertices;
  EXPECT_EQ(v[0].data2, (std::array<float, 4>{-1.5f, 255, 1 * 256 + 2, 3 * 256 + 4}));
}

TEST_F(BatcherTest, ShadowsOutlinesImagesAndLinesFillTheirFields) {
  list.push_box_shadow({10, 10, 20, 20}, RED, {2, 4, 6, 8}, 3, 4, 5, false);
  list.push_box_shadow({10, 10, 20, 20}, RED, {}, 3, 4, 5, true);
  list.push_outline({10, 10, 20, 20}, RED, CornerRadii::all(2), 2, 0);
  list.push_image({0, 0, 8, 8}, {0.5f, 0.25f, 0.5f, 0.5f}, RED, 3);
  list.push_polyline({{0, 0}, {10, 0}, {10, 0}, {10, 10}}, RED, 2);
  const auto batches = build();
  ASSERT_EQ(batches.size(), 5u);
  EXPECT_EQ(geometry(batches[0]).kind, BatchKind::Rect);
  const auto& shadow = geometry(batches[0]).vertices;
  // The shadow is the rect moved by (3, 4) and grown by 5 on each side: 10 + 3 - 5 = 8 and 10 + 4
  // - 5 = 9 at the top left, 30 + 3 + 5 = 38 and 30 + 4 + 5 = 39 at the bottom right.
  EXPECT_EQ(position(shadow[0]), (Point{8, 9}));
  EXPECT_EQ(position(shadow[2]), (Point{38, 39}));
  EXPECT_EQ(shadow[0].data, (std::array<float, 4>{5, 5, 20, 20}));
  EXPECT_EQ(shadow[0].data2, (std::array<float, 4>{SHADOW_QUAD, 0, 0, 0}));
  const auto& inset = geometry(batches[1]).vertices;
  EXPECT_EQ(geometry(batches[1]).kind, BatchKind::InnerShadow);
  // An inner shadow stays within the rect, so its quad is not grown, and the offset (3, 4) goes
  // into data2 instead.
  EXPECT_EQ(position(inset[0]), (Point{10, 10}));
  EXPECT_EQ(inset[0].data2, (std::array<float, 4>{3, 4, 0, 0}));
  const auto& outline = geometry(batches[2]).vertices;
  // The outline of width 2 lies outside the rect, so its quad starts at 10 - 2 = 8.
  EXPECT_EQ(position(outline[0]), (Point{8, 8}));
  EXPECT_EQ(outline[0].data2, (std::array<float, 4>{-3, 0, 2, 0}));
  const auto& line = geometry(batches[3]);
  EXPECT_EQ(line.kind, BatchKind::Line);
  ASSERT_EQ(line.vertices.size(), 8u);  // the zero-length segment is skipped
  EXPECT_EQ(position(line.vertices[0]), (Point{-1, 2}));
  EXPECT_EQ(line.vertices[0].data, (std::array<float, 4>{2, 1, 0, 0}));
  // The two end points of the first segment, (0, 0) and (10, 0).
  EXPECT_EQ(line.vertices[0].data2, (std::array<float, 4>{0, 0, 10, 0}));
  const auto& image = geometry(batches[4]).vertices;
  // The image's source is given as origin and size, so the bottom-right corner is at 0.5 + 0.5 = 1
  // and 0.25 + 0.5 = 0.75.
  EXPECT_EQ(image[2].uv, (std::array<float, 2>{1, 0.75f}));
  EXPECT_EQ(image[0].data, (std::array<float, 4>{2, 0, 0, 0}));
}

// The polygon joins the batch of the rect before it, whose four vertices turn the indices 0, 1, 2
// into 4, 5, 6. Position and alpha change, while `data` passes through as given.
TEST_F(BatcherTest, PolygonVerticesAreTransformedFadedAndRebased) {
  rect();
  list.push_opacity(0.5f);
  list.push_transform(Transform::translate(5, 5));
  Vertex v{.position = {1, 1}, .uv = {0.5f, 0.5f}, .color = {0, 1, 0, 1}, .data = {7, 0, 0, 0}};
  list.push_polygon({v, v, v}, {0, 1, 2});
  const auto batches = build();
  const auto& g = geometry(batches.at(0));
  ASSERT_EQ(g.vertices.size(), 7u);
  EXPECT_EQ(position(g.vertices[4]), (Point{6, 6}));
  EXPECT_EQ(g.vertices[4].color[3], 0.5f);
  EXPECT_EQ(g.vertices[4].data[0], 7);
  // The first six indices belong to the rect.
  EXPECT_EQ(std::vector<std::uint32_t>(g.indices.begin() + 6, g.indices.end()),
            (std::vector<std::uint32_t>{4, 5, 6}));
}

// A steady frame fills the storage of the frame before it instead of allocating its own, and
// batches as it did; no more than one frame's storage waits to be filled.
TEST_F(BatcherTest, DroppedBatchesAreFilledAgainByTheNextBuild) {
  text();
  rect();
  list.push_clip({0, 0, 50, 50});
  rect(20);
  list.pop_clip();
  list.push_image({0, 0, 5, 5}, {0, 0, 1, 1}, RED, 7);
  std::vector<DrawBatch> first = build();
  ASSERT_GE(first.size(), 3u);
  std::vector<const Vertex*> storage;
  // Copied by value, because the first frame's vectors are about to be emptied and filled again.
  std::vector<std::vector<Vertex>> vertices;
  for (const DrawBatch& b : first) {
    storage.push_back(geometry(b).vertices.data());
    vertices.push_back(geometry(b).vertices);
  }
  batcher.spares()->give_frame(std::move(first));
  EXPECT_EQ(batcher.spares()->held(), storage.size());

  const std::vector<DrawBatch> second = build();
  ASSERT_EQ(second.size(), storage.size());
  for (std::size_t i = 0; i < second.size(); ++i) {
    EXPECT_EQ(geometry(second[i]).vertices, vertices[i]) << i;
    // Only membership is checked, as a batch may receive the storage of a different batch of the
    // first frame.
    EXPECT_NE(std::find(storage.begin(), storage.end(), geometry(second[i]).vertices.data()), storage.end()) << i;
  }
  EXPECT_EQ(batcher.spares()->held(), 0u);
  batcher.spares()->give_frame(build());
  // This build takes up the storage given back just before. Only its first batch is then returned,
  // so one is held.
  std::vector<DrawBatch> one = build();
  one.erase(one.begin() + 1, one.end());
  batcher.spares()->give_frame(std::move(one));
  EXPECT_EQ(batcher.spares()->held(), 1u);
}

// Both rects have the same key, yet they stay apart: the batch before the second one is the
// effect's begin marker, which geometry cannot join.
TEST_F(BatcherTest, EffectRegionsBecomeBeginAndEndBatches) {
  rect();
  list.push_effect(LayerEffect{.kind = LayerEffect::LIST, .list = {LayerEffect{.kind = 5}}},
                   {1, 2, 3, 4});
  rect();
  list.pop_effect();
  const auto batches = build();
  ASSERT_EQ(batches.size(), 4u);
  const auto& begin = std::get<DrawBatch::BeginEffect>(batches[1].value);
  EXPECT_EQ(begin.effect.list.size(), 1u);
  EXPECT_EQ(begin.bounds, (Rect{1, 2, 3, 4}));
  EXPECT_TRUE(std::holds_alternative<DrawBatch::EndEffect>(batches[3].value));
}

using ListChange = std::function<void(DisplayList&)>;

// What every case below starts from: text, boxes in and out of a clip, a barrier, an effect
// region, an opacity and an overlay level; `faded` adds to what the opacity holds, `last` to the
// end of the bottom level.
void scene(DisplayList& list, const ListChange& faded = {}, const ListChange& last = {}) {
  list.push_text("ab", {0, 0, 100, 30}, RED, 14);
  list.push_rounded_rect({0, 0, 10, 10}, RED, {});
  list.push_clip({0, 0, 50, 50});
  list.push_rounded_rect({20, 0, 10, 10}, BLUE, CornerRadii::all(3));
  list.pop_clip();
  list.push_barrier();
  list.push_rounded_rect({40, 0, 10, 10}, RED, {});
  list.push_effect(LayerEffect{.kind = LayerEffect::LIST, .list = {LayerEffect{.kind = 5}}}, {0, 0, 60, 60});
  list.push_rounded_rect({50, 50, 10, 10}, RED, {});
  list.pop_effect();
  list.push_rounded_rect({80, 0, 10, 10}, RED, {});
  list.push_opacity(0.5f);
  list.push_rounded_rect({100, 0, 10, 10}, RED, {});
  // This flushes while the opacity is still in force. A build that takes up here must first replay
  // the opacity, or a box added by `faded` would come out at full alpha.
  list.push_barrier();
  if (faded) faded(list);
  list.pop_opacity();
  if (last) last(list);
  // The layer comes after `last`, so a box added there extends the root list and leaves the layer
  // as it was.
  list.push_layer();
  list.push_rounded_rect({5, 5, 10, 10}, BLUE, {});
  list.pop_layer();
}

// A build copies the batches of the commands its list starts with as the last build's did, and
// gives what a build from nothing gives.
TEST_F(BatcherTest, AListThatStartsAsTheLastOneCopiesItsBatchesAsABuildFromNothingWouldGiveThem) {
  const ListChange box = [](DisplayList& l) { l.push_rounded_rect({70, 0, 10, 10}, RED, {}); };
  struct Case {
    const char* name;
    ListChange faded, last;
    float scale;
    bool copies;
  };
  // In the fourth case the new box spans 75 to 95 and so covers the whole of the scene's box from
  // 80 to 90. The scale case changes no command, only a setting, and that alone rules out copying.
  const std::vector<Case> cases{
      {"the same list", {}, {}, 1, true},
      {"a box added at the end", {}, box, 1, true},
      // After the barrier in the opacity, it joins the batch of the box before the barrier.
      {"a faded box joining a copied batch", box, {}, 1, true},
      {"a later opaque box over a copied one", {}, [](DisplayList& l) { l.push_rounded_rect({75, 0, 20, 20}, BLUE, {}); },
       1, true},
      {"another scale", {}, {}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Batcher kept;
    DisplayList before;
    scene(before);
    kept.build(before, atlas);
    DisplayList after;
    scene(after, c.faded, c.last);
    // Set after the first build, so that the kept batches were made at scale 1.
    kept.set_scale_factor(c.scale);
    const std::vector<DrawBatch> copied = kept.build(after, atlas);
    EXPECT_EQ(kept.copied_commands() > 0, c.copies) << kept.copied_commands();
    Batcher fresh;
    fresh.set_scale_factor(c.scale);
    // A new batcher has nothing to copy from, so its result is the reference for the copied one.
    EXPECT_TRUE(copied == fresh.build(after, atlas));
  }
}

// Only what starts both lists alike is copied: a change of the first command copies nothing, and
// a text copied several builds in a row stays laid out.
TEST_F(BatcherTest, AChangedStartCopiesNothingAndCopiedTextsStayCached) {
  scene(list);
  build();
  build();
  // The whole root list is copied. The layer's box is not among these commands and is batched anew
  // in each build.
  EXPECT_EQ(batcher.copied_commands(), list.commands().size());
  for (int frame = 0; frame < 8; ++frame) build();
  // The copied text is not laid out again in these builds, so its run survives only because copied
  // runs count as used.
  EXPECT_EQ(batcher.cached_glyph_runs(), 1u);
  DisplayList moved;
  // One extra command at the front shifts all others, so the lists already differ at the first
  // command even though the rest is the same scene.
  moved.push_rounded_rect({1, 0, 10, 10}, RED, {});
  scene(moved);
  batcher.build(moved, atlas);
  EXPECT_EQ(batcher.copied_commands(), 0u);
}

// 0.5 * 255 = 127.5 rounds up to 128 and 0.002 * 255 = 0.51 to 1, while -1 and 2 are held to 0 and
// 255. Alpha is not part of the packed number.
TEST(ColorPacking, RoundsHalfAwayAndSaturates) {
  EXPECT_EQ(pack_rgb({1, 0.5f, 0, 1}), 255 * 65536 + 128 * 256);
  EXPECT_EQ(pack_rgb({-1, 2, 0.002f, 1}), 255 * 256 + 1);
}

}  // namespace
}  // namespace qelt2::render::batcher
