#pragma once

#include <optional>
#include <vector>

#include "qelt2/core/geometry.h"
#include "qelt2/render/display_list/transform.h"
#include "qelt2/zss/style_fields.h"

namespace qelt2::zss {

// The glue between an element's style fields and its keyframe animation.
struct ElementAnimation {
  // Starts the animation "animation-name" asks for; a running one of the same name goes on.
  static void update(StyleFields& fields, const ComputedStyle& style, const StyleSheet& sheet);

  // The filter list to draw: the running animation's, else a running filter transition's,
  // else the state style's, else the fields' own.
  static std::optional<std::vector<effects::Effect>> current_filter(const StyleFields& fields,
                                                                    const VisualStyle& state_style);

  // Translation, rotation and scale of the running animation about the rectangle's centre;
  // none while nothing moves.
  static std::optional<render::display_list::Transform> current_transform(const StyleFields& fields, const Rect& rect);
};

}  // namespace qelt2::zss
