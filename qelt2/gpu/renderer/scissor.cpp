/*
 * Scales logical clips and boxes to whole-pixel rectangles cut to the render target. An empty
 * optional means no pixel is covered, unlike an absent clip, which yields the full target.
 */
#include "qelt2/gpu/renderer/scissor.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/saturating.h"

namespace qelt2::gpu::renderer {

namespace {

std::uint32_t to_pixels(double value) { return saturating_cast<std::uint32_t>(value); }

}  // namespace

std::optional<ScissorRect> clip_scissor(const render::display_list::ClipRect& clip, float scale, Extent target) {
  if (!clip.present) return ScissorRect{0, 0, target.width, target.height};
  const double s = scale;
  const std::uint32_t x0 = to_pixels(s * clip.x);
  const std::uint32_t y0 = to_pixels(s * clip.y);
  // Also keeps the unsigned subtractions from the target's size below from wrapping.
  if (x0 >= target.width || y0 >= target.height) return std::nullopt;
  // The far edge rounds up and the near one down, keeping partly covered pixels: x 0.5, width 1 at
  // scale 1 spans pixels 0 to 2.
  const std::uint32_t x1 = to_pixels(std::ceil(s * (static_cast<double>(clip.x) + clip.width)));
  const std::uint32_t y1 = to_pixels(std::ceil(s * (static_cast<double>(clip.y) + clip.height)));
  const std::uint32_t width = std::min(target.width - x0, saturating_sub(x1, x0));
  const std::uint32_t height = std::min(target.height - y0, saturating_sub(y1, y0));
  if (width == 0 || height == 0) return std::nullopt;
  return ScissorRect{x0, y0, width, height};
}

std::optional<ScissorRect> bounds_scissor(const render::display_list::Rect& bounds, float scale, Extent target) {
  const std::uint32_t x0 = to_pixels(scale * bounds.x);
  const std::uint32_t y0 = to_pixels(scale * bounds.y);
  // The size rounds up on its own, whatever the origin's fraction: x 0.5, width 1 at scale 1 stays
  // one pixel wide.
  const std::uint32_t width = std::min(saturating_sub(target.width, x0), to_pixels(std::ceil(scale * bounds.width)));
  const std::uint32_t height =
      std::min(saturating_sub(target.height, y0), to_pixels(std::ceil(scale * bounds.height)));
  if (width == 0 || height == 0) return std::nullopt;
  return ScissorRect{x0, y0, width, height};
}

Ink drawn_ink(const render::display_list::Rect& box, const render::display_list::ClipRect& clip, float scale,
              Extent target) {
  // The margin is one logical unit, added before scaling: x 10, width 20 at scale 2 spans pixels
  // 18 to 62.
  const auto area = bounds_scissor({box.x - 1, box.y - 1, box.width + 2, box.height + 2}, scale, target);
  const auto within = clip_scissor(clip, scale, target);
  if (!area || !within) return {};
  return Ink::of(*area).intersected(Ink::of(*within));
}

}  // namespace qelt2::gpu::renderer
