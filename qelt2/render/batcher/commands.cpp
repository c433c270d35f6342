/*
 * Turns drawing commands into quads and triangles, gathered in batches. add_command either updates
 * state that later shapes depend on (paint_, the order of batches_) or passes the command to an
 * overload of add. The overloads here call batch_for before they emit, because the geometry goes
 * into the batch chosen there. Rounded rects, outlines and outer shadows share BatchKind::Rect and
 * are told apart by the first value of data2, so a new shape of that kind needs a value outside
 * the ranges already taken.
 */
#include <cmath>
#include <type_traits>

#include "qelt2/render/batcher/batcher.h"
#include "qelt2/render/batcher/color_packing.h"
#include "qelt2/render/batcher/quad_geometry.h"

namespace qelt2::render::batcher {

namespace {

using display_list::Point;
using display_list::Rect;
using display_list::corners_of;

float mean(const display_list::CornerRadii& r) {
  return (r.top_left + r.top_right + r.bottom_right + r.bottom_left) / 4;
}

}  // namespace

void Batcher::add_command(const DrawCommand& command, text::FontAtlas& atlas) {
  std::visit(
      [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, DrawCommand::PushClip> ||
                      std::is_same_v<T, DrawCommand::PopClip> ||
                      std::is_same_v<T, DrawCommand::Barrier>) {
          // Closes the pending geometry, so that shapes added after this point cannot join batches
          // begun before it.
          flush();
        } else if constexpr (std::is_same_v<T, DrawCommand::PushTransform> ||
                             std::is_same_v<T, DrawCommand::PopTransform> ||
                             std::is_same_v<T, DrawCommand::PushOpacity> ||
                             std::is_same_v<T, DrawCommand::PopOpacity>) {
          // Needs no flush: opacity and transform are worked into a shape as it is added, as the
          // Polygon overload shows, so one batch can hold shapes drawn under different ones.
          paint_.apply(command);
        } else if constexpr (std::is_same_v<T, DrawCommand::BeginEffect>) {
          // The flush must come before the push, or geometry added before the effect would land
          // after its marker in batches_.
          flush();
          batches_.push_back({DrawBatch::BeginEffect{c.effect, c.bounds}});
        } else if constexpr (std::is_same_v<T, DrawCommand::EndEffect>) {
          flush();
          batches_.push_back({DrawBatch::EndEffect{}});
        } else if constexpr (std::is_same_v<T, DrawCommand::Text> ||
                             std::is_same_v<T, DrawCommand::Caret> ||
                             std::is_same_v<T, DrawCommand::Selection>) {
          add(c, atlas);
        } else {
          add(c);
        }
      },
      command.kind);
}

// Grows the quad by the rounding margin but keeps uv 0..1 on the original rect. With a margin of
// 1, a 100 by 50 rect gets uv from (-0.01, -0.02) to (1.01, 1.02).
Batcher::Quad Batcher::rounded_quad(const Rect& rect, const CornerRadii& radii,
                                   const Color& color) const {
  const float m = rounding_margin(radii);
  Quad quad{.corners = corners_of(grown(rect, m)), .colors = {color, color, color, color}};
  if (m > 0) {
    quad.uv0 = {-m / rect.width, -m / rect.height};
    quad.uv1 = {1 + m / rect.width, 1 + m / rect.height};
  }
  quad.data = scaled(radii);
  return quad;
}

void Batcher::add_rect(const Rect& rect, const Color& color, const CornerRadii& radii,
                       const Color& border_color, float border_width) {
  const float s = scale_factor_;
  Quad quad = rounded_quad(rect, radii, color);
  // The last value holds two numbers: the rounded height times 256 plus the border's alpha byte. A
  // height of 50 with an opaque border at full opacity gives 50 * 256 + 255 = 13055. The alpha
  // must stay within 0..255, or it would spill into the height.
  quad.data2 = {border_width * s, border_width > 0 ? pack_rgb(border_color) : 0.0f,
                rect.width * s,
                std::round(rect.height * s) * 256 + std::round(border_color.a * paint_.opacity() * 255)};
  emit_quad(quad);
}

void Batcher::add(const DrawCommand::RoundedRect& c) {
  batch_for(BatchKind::Rect, std::nullopt, c.clip);
  // Side borders take precedence: when they are set, c.border is not read.
  if (!c.side_borders) {
    const display_list::Border none{};
    const display_list::Border& border = c.border ? *c.border : none;
    add_rect(c.rect, c.fill, c.radii, border.color, border.width);
    return;
  }
  const display_list::SideBorders& sides = *c.side_borders;
  const float s = scale_factor_;
  Quad quad = rounded_quad(c.rect, c.radii, c.fill);
  // A negative first value marks side borders, as a plain border width is 0 or more. It also
  // carries the alpha: 0.5 at full opacity gives -1.5, and a fully faded border still gives -1.
  // The widths are packed in pairs, so left 2 and top 3 at scale 1 become 515; the second of each
  // pair must stay below 256.
  quad.data2 = {-(1 + sides.color.a * paint_.opacity()), pack_rgb(sides.color),
                std::round(sides.left * s) * 256 + std::round(sides.top * s),
                std::round(sides.right * s) * 256 + std::round(sides.bottom * s)};
  emit_quad(quad);
}

void Batcher::add(const DrawCommand::Outline& c) {
  batch_for(BatchKind::Rect, std::nullopt, c.clip);
  // The -3 lies outside the -1 to -2 range of side borders, and the line width moves to the third
  // value.
  emit_quad({.corners = corners_of(c.rect),
             .colors = {c.color, c.color, c.color, c.color},
             .data = scaled(c.radii),
             .data2 = {-3, 0, c.width * scale_factor_, 0}});
}

// The corners cover the spread-out shadow, while data keeps the size of the casting rect. Unlike
// in add_rect, these lengths are not multiplied by scale_factor_. The four radii shrink to their
// mean, so 8, 8, 0, 0 counts as 4.
Batcher::Quad Batcher::shadow_quad(const Rect& rect, const Color& color, const CornerRadii& radii,
                                   float blur, float dx, float dy) const {
  return {.corners = corners_of(shadow_spread(rect, blur, dx, dy)),
          .colors = {color, color, color, color},
          .data = {blur, mean(radii), rect.width, rect.height}};
}

// An outer shadow joins the shapes in paint order; only text, images or lines still pending
// under it make it wait for a flush, as they would otherwise be drawn over it.
void Batcher::add(const DrawCommand::BoxShadow& c) {
  if (!c.inset) {
    Quad quad = shadow_quad(c.rect, c.color, c.radii, c.blur, c.dx, c.dy);
    quad.data2 = {SHADOW_QUAD, 0, 0, 0};
    // The overlap test needs the finished quad, so the quad is built first. The flush has to
    // precede batch_for, which picks the batch that receives the quad.
    if (covers_later_kinds(mapped_box(quad))) flush();
    batch_for(BatchKind::Rect, std::nullopt, c.clip);
    emit_quad(quad);
    return;
  }
  // Inner shadows flush whatever is pending, with no overlap test. The quad stays on the rect
  // itself and the offset travels in data2 instead of moving the corners.
  if (!pending_.empty()) flush();
  batch_for(BatchKind::InnerShadow, std::nullopt, c.clip);
  emit_quad({.corners = corners_of(c.rect),
             .colors = {c.color, c.color, c.color, c.color},
             .data = {c.blur, mean(c.radii), c.rect.width, c.rect.height},
             .data2 = {c.dx, c.dy, 0, 0}});
}

void Batcher::add(const DrawCommand::Glow& c) {
  if (!pending_.empty()) flush();
  batch_for(BatchKind::Glow, std::nullopt, c.clip);
  emit_quad(shadow_quad(c.rect, c.color, c.radii, c.blur, c.dx, c.dy));
}

void Batcher::add(const DrawCommand::Image& c) {
  batch_for(BatchKind::Image, c.texture_id, c.clip);
  // The uv rect is stored as origin and size but the quad wants two corners: x 0.25 with width 0.5
  // spans 0.25 to 0.75.
  emit_quad({.corners = corners_of(c.rect),
             .uv0 = {c.uv.x, c.uv.y},
             .uv1 = {c.uv.x + c.uv.width, c.uv.y + c.uv.height},
             .colors = {c.tint, c.tint, c.tint, c.tint},
             .data = {2, 0, 0, 0}});
}

// Appends ready-made triangles without emit_quad, so hiding, mapping and fading are done here.
void Batcher::add(const DrawCommand::Polygon& c) {
  batch_for(BatchKind::Rect, std::nullopt, c.clip);
  if (hide_geometry_) return;
  PendingBatch& batch = current();
  // Taken before any vertex is appended, as the command's indices count from its own first vertex.
  // With 4 vertices already in the batch, indices 0, 1, 2 become 4, 5, 6.
  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  batch.vertices.reserve(batch.vertices.size() + c.vertices.size());
  batch.indices.reserve(batch.indices.size() + c.indices.size());
  for (Vertex v : c.vertices) {
    const Point p = map({v.position[0], v.position[1]});
    v.position = {p.x, p.y};
    v.color[3] *= paint_.opacity();
    batch.vertices.push_back(v);
  }
  for (std::uint32_t index : c.indices) batch.indices.push_back(index + base);
}

// Draws one quad per segment, so fewer than two points draw nothing.
void Batcher::add(const DrawCommand::Polyline& c) {
  batch_for(BatchKind::Line, std::nullopt, c.clip);
  for (std::size_t i = 1; i < c.points.size(); ++i) {
    const Point a = c.points[i - 1];
    const Point b = c.points[i];
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Skips segments of almost no length, whose direction would come from a division by zero or
    // nearly so.
    if (length < 0.001f) continue;
    const Point u{dx / length, dy / length};
    // The quad reaches 1 unit past the line on every side. A line of width 2 from (0, 0) to (10,
    // 0) has half = 2 and covers x -1 to 11 and y -2 to 2.
    const float half = c.width * 0.5f + 1;
    const Point n{-u.y * half, u.x * half};
    const Point ta = map(a);
    const Point tb = map(b);
    emit_quad({.corners = {Point{a.x - u.x + n.x, a.y - u.y + n.y},
                           Point{b.x + u.x + n.x, b.y + u.y + n.y},
                           Point{b.x + u.x - n.x, b.y + u.y - n.y},
                           Point{a.x - u.x - n.x, a.y - u.y - n.y}},
               .uv0 = {0, 0},
               .uv1 = {0, 0},
               .colors = {c.color, c.color, c.color, c.color},
               .data = {c.width, 1, 0, 0},
               .data2 = {ta.x, ta.y, tb.x, tb.y}});
  }
}

}  // namespace qelt2::render::batcher
