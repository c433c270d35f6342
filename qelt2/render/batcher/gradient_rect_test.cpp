/*
 * Checks the geometry that gradients turn into by building a list of one rect through the whole
 * Batcher and reading the vertices back. Every test goes through draw, whose fixed rect spans x 10
 * to 110 and y 20 to 70; the expected pixel positions follow from it. Radii and sizes are expected
 * unscaled, so the tests also depend on the batcher's default scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/render/batcher/batcher.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/testing/pinned_fonts.h"

namespace qelt2::render::batcher {
namespace {

using display_list::CornerRadii;
using display_list::DisplayList;
using display_list::Rect;

const Color RED{1, 0, 0, 1};
const Color WHITE{1, 1, 1, 1};
const Color BLUE{0, 0, 1, 1};

std::vector<GradientStop> stops(std::initializer_list<std::pair<float, Color>> list) {
  std::vector<GradientStop> out;
  for (const auto& [pos, color] : list) out.push_back({pos, color});
  return out;
}

Color color(const Vertex& v) { return {v.color[0], v.color[1], v.color[2], v.color[3]}; }
float x(const Vertex& v) { return v.position[0]; }
float y(const Vertex& v) { return v.position[1]; }

class GradientRectTest : public ::testing::Test {
 protected:
  // Runs once before the first test, and so before any fixture creates its atlas.
  static void SetUpTestSuite() { text::testing::pin_packaged_fonts(); }

  // The single rect batch the gradient becomes.
  DrawBatch::Geometry draw(Gradient gradient, CornerRadii radii = {}, std::uint8_t segments = 0) {
    // List, atlas and batcher are reused when a test draws several times, so the list is emptied
    // first, and each build must return only its own batches.
    list.clear();
    list.push_rect({10, 20, 100, 50}, std::move(gradient), radii, segments);
    auto batches = batcher.build(list, atlas);
    EXPECT_EQ(batches.size(), 1u);
    // EXPECT_EQ does not stop the function, and ASSERT_EQ cannot be used where a value is
    // returned, so this guards the access to batches[0].
    if (batches.empty()) return {};
    auto& g = std::get<DrawBatch::Geometry>(batches[0].value);
    EXPECT_EQ(g.kind, BatchKind::Rect);
    // g is a reference into batches, so without the move the vertices and indices would be copied.
    return std::move(g);
  }

  DisplayList list;
  text::FontAtlas atlas{std::nullopt};
  Batcher batcher;
};

TEST_F(GradientRectTest, FewerThanTwoStopsDrawASolidRect) {
  const auto none = draw(LinearGradient{90, {}});
  ASSERT_EQ(none.vertices.size(), 4u);
  EXPECT_EQ(color(none.vertices[0]), (Color{0, 0, 0, 0}));
  // The stop's position of 0.3 has no effect: its colour fills the rect.
  const auto one = draw(LinearGradient{90, stops({{0.3f, RED}})}, CornerRadii::all(8));
  EXPECT_EQ(color(one.vertices[0]), RED);
  EXPECT_EQ(one.vertices[0].data, (std::array<float, 4>{8, 8, 8, 8}));
  EXPECT_EQ(x(one.vertices[0]), 9);  // the rounded rect's margin
}

TEST_F(GradientRectTest, AxisAnglesBecomeOneStripPerStopPair) {
  struct Case {
    float angle;
    bool horizontal;
    // Per strip: start and end along the axis in pixels, first and second colour.
    std::vector<std::tuple<float, float, Color, Color>> strips;
  };
  const auto three = stops({{0, RED}, {0.5f, WHITE}, {1, BLUE}});
  // Strips are listed in stop order, not from left to right or top to bottom. At 270 degrees the
  // first pair, RED to WHITE, lands in the right half, 60 to 110, with WHITE on its left edge.
  const Case cases[] = {
      {90, true, {{10, 60, RED, WHITE}, {60, 110, WHITE, BLUE}}},
      {270, true, {{60, 110, WHITE, RED}, {10, 60, BLUE, WHITE}}},
      {180, false, {{20, 45, RED, WHITE}, {45, 70, WHITE, BLUE}}},
      {0, false, {{45, 70, WHITE, RED}, {20, 45, BLUE, WHITE}}},
  };
  for (const Case& c : cases) {
    const auto g = draw(LinearGradient{c.angle, three}, CornerRadii::all(8));
    ASSERT_EQ(g.vertices.size(), 4 * c.strips.size()) << c.angle;
    for (std::size_t s = 0; s < c.strips.size(); ++s) {
      const auto& [from, to, first, second] = c.strips[s];
      const Vertex* q = &g.vertices[4 * s];
      // Top-left, top-right, bottom-right, bottom-left.
      const float start = c.horizontal ? x(q[0]) : y(q[0]);
      const float end = c.horizontal ? x(q[2]) : y(q[2]);
      EXPECT_FLOAT_EQ(start, from) << c.angle << " strip " << s;
      EXPECT_FLOAT_EQ(end, to) << c.angle << " strip " << s;
      EXPECT_EQ(color(q[0]), first) << c.angle;
      EXPECT_EQ(color(q[2]), second) << c.angle;
      // Checks that the colour is constant across the strip: the corner sharing the starting edge
      // is the bottom-left one for a horizontal strip and the top-right one for a vertical strip.
      EXPECT_EQ(color(c.horizontal ? q[3] : q[1]), first) << c.angle;
      for (int k = 0; k < 4; ++k) {
        // The uv stays within 0..1 even with radii of 8, as strips get no margin.
        EXPECT_GE(q[k].uv[0], 0);
        EXPECT_LE(q[k].uv[0], 1);
        EXPECT_GE(q[k].uv[1], 0);
        EXPECT_LE(q[k].uv[1], 1);
      }
      EXPECT_EQ(q[0].data, (std::array<float, 4>{8, 8, 8, 8}));
      // Each strip carries the size of the whole rect, 100 by 50, though it covers only half of
      // it.
      EXPECT_EQ(q[0].data2, (std::array<float, 4>{0, 0, 100, 50 * 256 + 255}));
    }
  }
}

TEST_F(GradientRectTest, OtherAnglesUseOneQuadWithCornerColours) {
  // At 45 degrees sine and cosine are equal, so their terms cancel at the top-left and
  // bottom-right corners and leave t at 0.5. The blue channel then equals t once clamped.
  const auto g = draw(LinearGradient{45, stops({{0, RED}, {1, BLUE}})});
  ASSERT_EQ(g.vertices.size(), 4u);
  EXPECT_NEAR(color(g.vertices[3]).b, 0, 1e-5);  // bottom-left: t = -0.21 clamps to 0
  EXPECT_NEAR(color(g.vertices[1]).b, 1, 1e-5);  // top-right: t = 1.21 clamps to 1
  EXPECT_NEAR(color(g.vertices[0]).b, 0.5f, 1e-5);  // top-left and bottom-right are mid-way
  EXPECT_NEAR(color(g.vertices[2]).b, 0.5f, 1e-5);
  EXPECT_EQ(g.vertices[2].uv, (std::array<float, 2>{1, 1}));
}

TEST_F(GradientRectTest, RadialAndConicBecomeAGridIgnoringRadii) {
  RadialGradient radial{RadialShape::Ellipse, 0.5f, 0.5f, stops({{0, RED}, {1, BLUE}})};
  // Asks for 2 segments but gets the minimum of 4: 5 * 5 = 25 vertices and 4 * 4 * 2 = 32
  // triangles.
  const auto g = draw(radial, CornerRadii::all(8), 2);
  ASSERT_EQ(g.vertices.size(), 25u);
  EXPECT_EQ(g.indices.size(), 32u * 3);
  // Rows hold 5 vertices, so row 2, column 2 is 2 * 5 + 2 = 12.
  EXPECT_EQ(color(g.vertices[12]), RED);  // the centre
  EXPECT_EQ(color(g.vertices[0]), BLUE);  // a corner lies beyond t = 1
  EXPECT_EQ(g.vertices[0].data, (std::array<float, 4>{}));
  // Exactly 10, where the rounded solid rect starts at 9: the radii add no margin here.
  EXPECT_EQ(x(g.vertices[0]), 10);
  EXPECT_EQ((std::vector<std::uint32_t>(g.indices.begin(), g.indices.begin() + 6)),
            (std::vector<std::uint32_t>{0, 1, 6, 0, 6, 5}));

  // More than 4 segments are taken as given: 9 * 9 = 81 vertices.
  const auto larger = draw(radial, {}, 8);
  EXPECT_EQ(larger.vertices.size(), 81u);

  // A circle is measured in pixels against half the shorter side.
  radial.shape = RadialShape::Circle;
  // With segments left at 0 the grid again has 5 vertices per row, so index 10 starts the middle
  // row.
  const auto circle = draw(radial);
  EXPECT_NEAR(color(circle.vertices[10 + 4]).b, 1, 1e-5);  // right edge middle: 50 / 25 → clamped
  EXPECT_NEAR(color(circle.vertices[10 + 2]).b, 0, 1e-5);

  const ConicGradient conic{0, 0.5f, 0.5f, stops({{0, RED}, {1, BLUE}})};
  const auto c = draw(conic);
  EXPECT_NEAR(color(c.vertices[10 + 4]).b, 0.5f, 1e-5);  // right of the centre
  EXPECT_NEAR(color(c.vertices[10 + 0]).b, 0, 1e-5);  // left: t = 1 reduces to 0
}

}  // namespace
}  // namespace qelt2::render::batcher
