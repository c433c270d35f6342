#pragma once

// The table's scrollbar: an 8 px track at the right edge of the body and a thumb sized by the
// share of the content in view.

#include <optional>

#include "qelt2/core/geometry.h"

namespace qelt2::widgets::table {

inline constexpr float SCROLLBAR_WIDTH = 8;

struct ScrollbarGeometry {
  Rect track;
  Rect thumb;
  // The largest scroll offset.
  float max_scroll = 0;

  // The scroll offset that puts the thumb's top `grab` above the pointer.
  float scroll_for(float py, float grab) const;
};

// None when the content fits the body.
std::optional<ScrollbarGeometry> scrollbar_geometry(const Rect& body, float content_height, float scroll);

}  // namespace qelt2::widgets::table
