#pragma once

#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/core/geometry.h"
#include "qelt2/render/display_list/display_list.h"

// The two marks the tools are drawn with: square fills and plain text runs.
namespace qelt2::devtools {

inline void fill(render::display_list::DisplayList& list, const Rect& rect, const Color& color, float radius = 0) {
  list.push_rounded_rect(rect, color, render::display_list::CornerRadii::all(radius));
}

inline void text(render::display_list::DisplayList& list, std::string_view content, const Rect& box,
                 const Color& color, float size) {
  list.push_text(content, box, color, size);
}

inline Color with_alpha(Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace qelt2::devtools
