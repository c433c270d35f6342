/*
 * Turns a gradient rect into vertices whose colours are sampled from the gradient's stops. Linear
 * gradients become strips or a single quad and go through emit_quad. Radial and conic ones become
 * a grid written straight into the current batch, which therefore does its own hiding, mapping and
 * fading. add chooses the batch before any of this, and the helpers rely on that.
 */
#include <cmath>
#include <numbers>

#include "qelt2/render/batcher/batcher.h"

namespace qelt2::render::batcher {

namespace {

using display_list::Point;
using display_list::Rect;

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr std::uint32_t MIN_GRID_CELLS = 4;

// The position, 0..1 in the gradient, of a grid point (u, v) of the rect.
float radial_t(const RadialGradient& g, const Rect& rect, float u, float v) {
  const float du = u - g.center_x;
  const float dv = v - g.center_y;
  // A circle measures real distance against half the shorter side: in a 100 by 50 rect the middle
  // of the right edge is 50 / 25 = 2. An ellipse works in uv, so with a centred gradient each
  // edge's middle is at 1 and a corner at about 1.41. Results above 1 are left for color_at to
  // clamp.
  if (g.shape == RadialShape::Circle) {
    return std::hypot(du * rect.width, dv * rect.height) /
           (std::fmin(rect.width, rect.height) * 0.5f);
  }
  return std::hypot(2 * du, 2 * dv);
}

// With from_angle 0, t starts at the left of the centre and passes 0.25 above it and 0.5 to its
// right. Subtracting the floor wraps the result into one turn: 1 becomes 0 and -0.25 becomes 0.75.
float conic_t(const ConicGradient& g, float u, float v) {
  const float pi = std::numbers::pi_v<float>;
  const float t =
      (std::atan2(v - g.center_y, u - g.center_x) + pi - g.from_angle * DEG_TO_RAD) / (2 * pi);
  return t - std::floor(t);
}

}  // namespace

void Batcher::add(const DrawCommand::GradientRect& c) {
  batch_for(BatchKind::Rect, std::nullopt, c.clip);
  const std::vector<ResolvedGradientStop> stops = Gradient::stops(c.gradient.color_stops());
  // A blend needs two stops. A single stop fills the whole rect whatever its position, and no
  // stops give the default colour.
  if (stops.size() < 2) {
    const Color fill = stops.empty() ? Color{} : stops.front().color;
    add_rect(c.rect, fill, c.radii, Color{}, 0);
    return;
  }
  std::visit(
      [&](const auto& g) {
        using T = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<T, LinearGradient>) {
          add_linear_gradient(c, g.angle, stops);
        } else if constexpr (std::is_same_v<T, RadialGradient>) {
          add_gradient_grid(c, stops, [&](float u, float v) { return radial_t(g, c.rect, u, v); });
        } else {
          add_gradient_grid(c, stops, [&](float u, float v) { return conic_t(g, u, v); });
        }
      },
      c.gradient);
}

void Batcher::add_linear_gradient(const DrawCommand::GradientRect& c, float angle,
                                  std::span<const ResolvedGradientStop> stops) {
  const Rect& r = c.rect;
  const float s = std::sin(angle * DEG_TO_RAD);
  const float k = std::cos(angle * DEG_TO_RAD);
  // The tolerance is needed because the float sine and cosine of 90 or 180 degrees are not exactly
  // 0.
  const bool horizontal = std::fabs(k) < 0.001f && std::fabs(s) > 0.999f;
  const bool vertical = std::fabs(s) < 0.001f && std::fabs(k) > 0.999f;
  if (!horizontal && !vertical) {
    const auto at = [&](float u, float v) {
      // Projects the point onto the gradient's direction, with 0.5 at the rect's centre; v grows
      // downwards, hence the minus. Only the four corners are sampled, so a stop between them
      // shows only through the corner colours.
      return Gradient::color_at(stops, 0.5f + (u - 0.5f) * s - (v - 0.5f) * k);
    };
    emit_gradient_quad(r, r.width, r.height, {at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, c.radii,
                       {0, 0}, {1, 1});
    return;
  }
  // Strips run along the gradient's direction; a reversed direction mirrors the positions.
  const bool reversed = horizontal ? s < 0 : k > 0;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const ResolvedGradientStop& a = stops[i - 1];
    const ResolvedGradientStop& b = stops[i];
    // Mirroring swaps the ends as well as the colours, so from stays at or below to while
    // positions ascend. At 270 degrees the pair 0 and 0.5 covers 0.5 to 1 and runs from the second
    // colour to the first.
    const float from = reversed ? 1 - b.position : a.position;
    const float to = reversed ? 1 - a.position : b.position;
    const Color& first = reversed ? b.color : a.color;
    const Color& second = reversed ? a.color : b.color;
    if (horizontal) {
      const Rect strip{r.x + r.width * from, r.y, r.width * (to - from), r.height};
      // The strip passes its uv range within the whole rect along with the whole size, so the
      // radii apply to the full rect and not to each strip.
      add_gradient_strip(strip, r.width, r.height, first, second, c.radii, {from, 0}, {to, 1},
                         true);
    } else {
      const Rect strip{r.x, r.y + r.height * from, r.width, r.height * (to - from)};
      add_gradient_strip(strip, r.width, r.height, first, second, c.radii, {0, from}, {1, to},
                         false);
    }
  }
}

void Batcher::add_gradient_strip(const Rect& strip, float whole_width, float whole_height,
                                 const Color& first, const Color& second,
                                 const CornerRadii& radii, display_list::Point uv0,
                                 display_list::Point uv1, bool horizontal) {
  // Corners run top-left, top-right, bottom-right, bottom-left, so a horizontal strip has its
  // first colour at indices 0 and 3, a vertical one at 0 and 1.
  const std::array<Color, 4> colors = horizontal ? std::array{first, second, second, first}
                                                 : std::array{first, first, second, second};
  emit_gradient_quad(strip, whole_width, whole_height, colors, radii, uv0, uv1);
}

// Uses the data2 layout of add_rect with no border. The corners are not grown by a rounding
// margin, which would make neighbouring strips overlap.
void Batcher::emit_gradient_quad(const Rect& quad, float whole_width, float whole_height,
                                 const std::array<Color, 4>& colors, const CornerRadii& radii,
                                 display_list::Point uv0, display_list::Point uv1) {
  const float sf = scale_factor_;
  emit_quad({.corners = display_list::corners_of(quad),
             .uv0 = uv0,
             .uv1 = uv1,
             .colors = colors,
             .data = scaled(radii),
             .data2 = {0, 0, whole_width * sf, std::round(whole_height * sf) * 256 + 255}});
}

void Batcher::add_gradient_grid(const DrawCommand::GradientRect& c,
                                std::span<const ResolvedGradientStop> stops,
                                const std::function<float(float, float)>& t_at) {
  // A grid of n by n cells has (n + 1) squared vertices and 6 indices per cell: n = 4 gives 25 and
  // 96.
  const std::uint32_t n = std::max<std::uint32_t>(c.segments, MIN_GRID_CELLS);
  const std::uint32_t row = n + 1;
  if (hide_geometry_) return;
  PendingBatch& batch = current();
  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  batch.vertices.reserve(batch.vertices.size() + row * row);
  batch.indices.reserve(batch.indices.size() + n * n * 6);
  for (std::uint32_t j = 0; j <= n; ++j) {
    for (std::uint32_t i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n);
      const float v = static_cast<float>(j) / static_cast<float>(n);
      const Point p = map({c.rect.x + c.rect.width * u, c.rect.y + c.rect.height * v});
      const Color col = faded(Gradient::color_at(stops, t_at(u, v)));
      // The empty data leaves the radii at 0, so a grid keeps square corners whatever c.radii
      // says.
      batch.vertices.push_back({{p.x, p.y}, {u, v}, {col.r, col.g, col.b, col.a}, {}, {}});
    }
  }
  for (std::uint32_t j = 0; j < n; ++j) {
    for (std::uint32_t i = 0; i < n; ++i) {
      // Vertices lie row by row, so the one below is row further on. For n = 4 in an empty batch
      // the first cell uses 0, 1, 6 and 0, 6, 5.
      const std::uint32_t tl = base + j * row + i;
      const std::uint32_t tr = tl + 1;
      const std::uint32_t bl = tl + row;
      const std::uint32_t br = bl + 1;
      for (std::uint32_t index : {tl, tr, br, tl, br, bl}) batch.indices.push_back(index);
    }
  }
}

}  // namespace qelt2::render::batcher
