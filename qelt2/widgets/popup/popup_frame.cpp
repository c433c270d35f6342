/*
 * Brackets the painting of a pop-up's rows: what is drawn between the two calls lands in the
 * pop-up's layer, over its box.
 */
#include "qelt2/widgets/popup/popup_frame.h"
#include "qelt2/widgets/chrome.h"

namespace qelt2::widgets::popup {

void begin_popup(dl::DisplayList& list, const PopupFrame& frame) {
  list.push_layer();
  paint_box(list, frame.rect,
            {.fill = frame.fill,
             .radii = frame.radii,
             .border = dl::Border{frame.border, frame.border_width},
             .shadow = DropShadow{.color = {0, 0, 0, frame.shadow_alpha}, .dy = 4, .blur = frame.shadow_blur}});
  if (frame.inside) list.push_clip(*frame.inside);
}

void end_popup(dl::DisplayList& list, const PopupFrame& frame) {
  // Undoes the pushes in reverse order; `inside` must be as set or unset as it was at the start,
  // or the pops won't match.
  if (frame.inside) list.pop_clip();
  list.pop_layer();
}

}  // namespace qelt2::widgets::popup
