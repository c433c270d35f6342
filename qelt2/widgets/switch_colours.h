#pragma once

#include <optional>

#include "qelt2/core/color.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/style_fields.h"
#include "qelt2/zss/visual_style.h"

namespace qelt2::widgets {

// The look of a switch's on state: built from the last state style the engine hands over,
// else the first, else none.
std::optional<zss::VisualStyle> on_state_style(const zss::ComputedStyle* last, const zss::ComputedStyle* first);

// Fades the fill and border from what is shown now to the targets; a node without
// transition specs gets a short fade of every property.
void fade_colours(zss::StyleFields& fields, Color from_fill, Color from_border, Color to_fill, Color to_border);

// The top-left radius, used on every corner: px as written, a percentage of `percent_base`.
inline float corner_radius(const zss::StyleFields& fields, float percent_base, float fallback) {
  if (!fields.corner_radii) return fallback;
  const zss::StyleSize& corner = (*fields.corner_radii)[0];
  return corner.unit == zss::LengthUnit::Px ? corner.value : corner.value * percent_base / 100;
}

inline Color scaled_rgb(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
inline Color with_alpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
inline Color toward_white(Color c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

}  // namespace qelt2::widgets
