/*
 * Checks the triangle meshes built from a square of four points: index order, vertex counts, the
 * faded outer ring and what a flush writes to a display list. The first two tests also pass only
 * two points and expect no vertices, since a polygon needs at least three.
 */
#include "qelt2/widgets/charts/shape_mesh.h"

#include <gtest/gtest.h>

#include <array>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/testing/display_list_dump.h"

namespace qelt2::widgets::charts {
namespace {

constexpr std::array<Point, 4> kSquare{Point{0, 0}, Point{10, 0}, Point{10, 10}, Point{0, 10}};

TEST(ShapeMesh, APlainPolygonIsAFanFromItsFirstPoint) {
  ShapeMesh mesh;
  mesh.set_fill({1, 0, 0, 1});
  mesh.fill_polygon(std::span(kSquare).first(2));
  EXPECT_TRUE(mesh.vertices().empty());
  mesh.fill_polygon(kSquare);
  EXPECT_EQ(mesh.indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(ShapeMesh, AFeatheredPolygonGetsARingFadingOutwards) {
  ShapeMesh mesh(1);
  mesh.set_fill({0, 0, 1, 0.5f});
  mesh.fill_polygon_aa(std::span(kSquare).first(2));
  EXPECT_TRUE(mesh.vertices().empty());
  mesh.fill_polygon_aa(kSquare);
  ASSERT_EQ(mesh.vertices().size(), 8u);
  // Two fan triangles give 6 indices and the four ring edges 6 each: 6 + 24 = 30, which is 9 * 4 -
  // 6.
  EXPECT_EQ(mesh.indices().size(), 9u * 4 - 6);
  EXPECT_EQ(mesh.vertices()[0].color, (std::array<float, 4>{0, 0, 1, 0.5f}));
  // The corner (0, 0) moves one pixel away from the centroid (5, 5), at alpha 0.
  const auto& outer = mesh.vertices()[4];
  EXPECT_NEAR(outer.position[0], -0.70710677f, 1e-5);
  EXPECT_NEAR(outer.position[1], -0.70710677f, 1e-5);
  EXPECT_EQ(outer.color[3], 0);
  // The last ring edge closes the loop, so it wraps from inner point 3 to 0 and from outer point 7
  // to 4.
  const std::vector<std::uint32_t> last_edge(mesh.indices().end() - 6, mesh.indices().end());
  EXPECT_EQ(last_edge, (std::vector<std::uint32_t>{3, 0, 4, 3, 4, 7}));
}

TEST(ShapeMesh, FlushPushesTheLinesThenOnePolygonAndEmptiesTheMesh) {
  ShapeMesh mesh(1);
  mesh.set_fill({1, 1, 1, 1});
  mesh.fill_polygon_aa(kSquare);
  mesh.fill_polygon_aa(kSquare);
  mesh.add_polyline({{0, 0}, {5, 5}}, {0, 0, 0, 1}, 1);
  render::display_list::DisplayList list;
  mesh.flush(list);
  mesh.flush(list);
  // Both squares share one command: 2 * 8 vertices and 2 * 30 indices.
  EXPECT_EQ(testing::dump(list), "polyline points=2 #000000ff width=1\npolygon vertices=16 indices=60\n");
}

}  // namespace
}  // namespace qelt2::widgets::charts
