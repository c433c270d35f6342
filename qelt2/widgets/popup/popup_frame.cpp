#include "qelt2/widgets/popup/popup_frame.h"

namespace qelt2::widgets::popup {

void begin_popup(dl::DisplayList& list, const PopupFrame& frame) {
  list.push_layer();
  list.push_box_shadow(frame.rect, Color{0, 0, 0, frame.shadow_alpha}, frame.radii, 0, 4, frame.shadow_blur, false);
  list.push_rounded_rect_bordered(frame.rect, frame.fill, frame.radii, dl::Border{frame.border, frame.border_width});
  if (frame.inside) list.push_clip(*frame.inside);
}

void end_popup(dl::DisplayList& list, const PopupFrame& frame) {
  if (frame.inside) list.pop_clip();
  list.pop_layer();
}

}  // namespace qelt2::widgets::popup
