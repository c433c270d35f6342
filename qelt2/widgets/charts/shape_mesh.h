#pragma once

// Filled polygons (optionally with a feathered edge) and polylines collected over a frame and
// pushed to the display list together, the polygons as one command.

#include <cstdint>
#include <span>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/core/geometry.h"
#include "qelt2/render/batcher/vertex.h"

namespace qelt2::render::display_list {
class DisplayList;
}

namespace qelt2::widgets::charts {

class ShapeMesh {
 public:
  explicit ShapeMesh(float feather = 0) : feather_(feather) {}

  void set_fill(const Color& color) { fill_ = color; }
  // A fan of triangles from the first point; fewer than three points add nothing.
  void fill_polygon(std::span<const Point> points);
  // The polygon and a ring around it, `feather` pixels wide, fading to transparent.
  void fill_polygon_aa(std::span<const Point> points);
  // Room for that many `fill_polygon_aa` calls of `points` points each.
  void reserve_polygons_aa(std::size_t polygons, std::size_t points);
  void add_polyline(std::vector<Point> points, const Color& color, float width);
  // Pushes the polylines, then all polygons as one command.
  void flush(render::display_list::DisplayList& list);

  const std::vector<render::batcher::Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

 private:
  struct Polyline {
    std::vector<Point> points;
    Color color;
    float width = 0;
  };

  void add_vertex(Point p, float alpha);
  void add_fan(std::uint32_t base, std::size_t count);

  std::vector<render::batcher::Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Polyline> polylines_;
  Color fill_{};
  float feather_;
};

}  // namespace qelt2::widgets::charts
