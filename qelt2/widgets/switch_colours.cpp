/*
 * Picks the style of a switch's on state and starts its colour fades through the node's
 * transitions.
 */
#include "qelt2/widgets/switch_colours.h"

namespace qelt2::widgets {

std::optional<zss::VisualStyle> on_state_style(const zss::ComputedStyle* last, const zss::ComputedStyle* first) {
  const zss::ComputedStyle* style = last ? last : first;
  if (!style) return std::nullopt;
  return zss::VisualStyle::from_computed(*style);
}

void fade_colours(zss::StyleFields& fields, Color from_fill, Color from_border, Color to_fill, Color to_border) {
  constexpr float kFade = 0.15f;
  // Added before update() runs, and only to an empty list, so repeated calls do not pile up specs.
  if (fields.transitions.specs.empty()) fields.transitions.specs.push_back({.property = "all", .duration = kFade});
  zss::VisualStyle from;
  from.background = from_fill;
  from.border_color = from_border;
  zss::VisualStyle to;
  to.background = to_fill;
  to.border_color = to_border;
  fields.transitions.update(from, to);
}

}  // namespace qelt2::widgets
