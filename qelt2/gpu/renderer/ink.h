#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "qelt2/core/saturating.h"
#include "qelt2/gpu/types.h"

namespace qelt2::gpu::renderer {

// The part of a layer whose pixels may be other than transparent, in physical pixels. A pass
// over a layer need not cover more: outside, blurs, blends and colour effects of transparent
// pixels give transparent pixels.
struct Ink {
  std::uint32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1 and y1 exclusive

  static Ink whole(Extent size) { return {0, 0, size.width, size.height}; }
  static Ink of(const ScissorRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

  bool empty() const { return x0 >= x1 || y0 >= y1; }
  Ink united(const Ink& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  Ink intersected(const Ink& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  // Grown by `dx` pixels left and right and `dy` above and below, within the target.
  Ink grown(std::uint32_t dx, std::uint32_t dy, Extent size) const {
    if (empty()) return {};
    return {saturating_sub(x0, dx), saturating_sub(y0, dy), std::min(size.width, saturating_add(x1, dx)),
            std::min(size.height, saturating_add(y1, dy))};
  }
  // The same pixels in an image `factor` times as wide and high, whole pixels outward.
  Ink scaled(float factor) const {
    if (empty() || factor == 1) return *this;
    const auto down = [factor](std::uint32_t v) { return saturating_cast<std::uint32_t>(std::floor(static_cast<float>(v) * factor)); };
    const auto up = [factor](std::uint32_t v) { return saturating_cast<std::uint32_t>(std::ceil(static_cast<float>(v) * factor)); };
    return {down(x0), down(y0), up(x1), up(y1)};
  }
  std::optional<ScissorRect> scissor() const {
    if (empty()) return std::nullopt;
    return ScissorRect{x0, y0, x1 - x0, y1 - y0};
  }
  bool operator==(const Ink&) const = default;
};

}  // namespace qelt2::gpu::renderer
