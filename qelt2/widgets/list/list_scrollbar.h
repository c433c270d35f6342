#pragma once

// The list's scrollbar: an 8 px column at the right edge with a thumb sized by the share of
// the content in view, and the track shown while the pointer is over it or drags the thumb.

#include <optional>

#include "qelt2/core/color.h"
#include "qelt2/core/geometry.h"
#include "qelt2/render/display_list/display_list.h"

namespace qelt2::widgets::list {

inline constexpr float SCROLLBAR_WIDTH = 8;

struct ScrollbarGeometry {
  float thumb_height = 0;
  float thumb_top = 0;
  float max_scroll = 0;
};

// None when the content fits the bounds.
std::optional<ScrollbarGeometry> scrollbar_geometry(const Rect& bounds, float content_height, float scroll);

bool in_scrollbar_column(const Rect& bounds, float x);

// The scroll that puts the thumb's top at `thumb_top` (clamped into 0 .. max).
float scroll_for_thumb(const Rect& bounds, const ScrollbarGeometry& bar, float thumb_top);

struct ScrollbarLook {
  bool hovered = false;
  bool dragging = false;
  // Set when the style gives the list a border colour, which the bar then follows.
  std::optional<Color> border_color;
};

void paint_scrollbar(render::display_list::DisplayList& list, const Rect& bounds, const ScrollbarGeometry& bar,
                     const ScrollbarLook& look);

}  // namespace qelt2::widgets::list
