#pragma once

// The body of an open pop-up: its own display-list layer, so it lies above everything painted
// before and after it, a drop shadow, the bordered body and a clip to its inside.

#include <optional>

#include "qelt2/render/display_list/display_list.h"

namespace qelt2::widgets::popup {

namespace dl = render::display_list;

struct PopupFrame {
  dl::Rect rect;
  dl::CornerRadii radii;
  float shadow_alpha = 0.12f;
  float shadow_blur = 12;
  Color fill;
  Color border;
  float border_width = 1;
  // What the rows are clipped to; none for a pop-up that lays out its rows inside itself.
  std::optional<dl::Rect> inside;
};

// Opens the layer, and the clip when there is one, that `end_popup` closes.
void begin_popup(dl::DisplayList& list, const PopupFrame& frame);
void end_popup(dl::DisplayList& list, const PopupFrame& frame);

}  // namespace qelt2::widgets::popup
