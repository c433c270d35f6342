/*
 * Collects triangles in one shared vertex and index buffer, and polylines in a list of their own,
 * until `flush` hands both to the display list. The fill colour is copied into the vertices as
 * they are added, so `set_fill` affects only later polygons and many colours fit in one command.
 * After a flush the mesh is empty and can be filled again.
 */
#include "qelt2/widgets/charts/shape_mesh.h"

#include <cmath>

#include "qelt2/render/display_list/display_list.h"

namespace qelt2::widgets::charts {
namespace {

// Points this close to the centroid are not moved outwards.
constexpr float kCentroidEpsilon = 0.001f;

}  // namespace

void ShapeMesh::add_vertex(Point p, float alpha) {
  render::batcher::Vertex v;
  v.position = {p.x, p.y};
  v.color = {fill_.r, fill_.g, fill_.b, alpha};
  vertices_.push_back(v);
}

void ShapeMesh::add_fan(std::uint32_t base, std::size_t count) {
  // Four points give the triangles 0-1-2 and 0-2-3. The fan covers the shape properly when it is
  // convex or wholly visible from its first point.
  for (std::uint32_t i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void ShapeMesh::fill_polygon(std::span<const Point> points) {
  if (points.size() < 3) return;
  // Indices count from the start of the shared buffer, so each polygon is offset by the vertices
  // already there.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const Point& p : points) add_vertex(p, fill_.a);
  add_fan(base, points.size());
}

void ShapeMesh::fill_polygon_aa(std::span<const Point> points) {
  if (points.size() < 3) return;
  const auto n = static_cast<std::uint32_t>(points.size());
  Point centroid{};
  for (const Point& p : points) {
    centroid.x += p.x / static_cast<float>(n);
    centroid.y += p.y / static_cast<float>(n);
  }
  const auto inner = static_cast<std::uint32_t>(vertices_.size());
  for (const Point& p : points) add_vertex(p, fill_.a);
  const std::uint32_t outer = inner + n;
  for (const Point& p : points) {
    const float dx = p.x - centroid.x;
    const float dy = p.y - centroid.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Scaling the offset by this moves the point outwards by exactly `feather_`; a point on the
    // centroid has no direction and would divide by zero.
    const float k = length < kCentroidEpsilon ? 0 : feather_ / length;
    add_vertex({p.x + dx * k, p.y + dy * k}, 0);
  }
  add_fan(inner, n);
  // Each edge gets two triangles between the opaque inner and the transparent outer points; the
  // modulo joins the last point to the first.
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t next = (i + 1) % n;
    indices_.insert(indices_.end(), {inner + i, inner + next, outer + next, inner + i, outer + next, outer + i});
  }
}

void ShapeMesh::reserve_polygons_aa(std::size_t polygons, std::size_t points) {
  // Also keeps the unsigned `points - 2` below from wrapping round.
  if (points < 3) return;
  vertices_.reserve(vertices_.size() + polygons * 2 * points);
  // Four points need 8 vertices and 3 × 2 + 6 × 4 = 30 indices.
  indices_.reserve(indices_.size() + polygons * (3 * (points - 2) + 6 * points));
}

void ShapeMesh::add_polyline(std::vector<Point> points, const Color& color, float width) {
  polylines_.push_back({std::move(points), color, width});
}

void ShapeMesh::flush(render::display_list::DisplayList& list) {
  for (Polyline& line : polylines_) list.push_polyline(std::move(line.points), line.color, line.width);
  polylines_.clear();
  if (!vertices_.empty()) list.push_polygon(std::move(vertices_), std::move(indices_));
  // A moved-from vector has unspecified contents, so both are cleared before reuse.
  vertices_.clear();
  indices_.clear();
}

}  // namespace qelt2::widgets::charts
