#pragma once

// Where a picker's popup lies next to its field, and the overlay region of the open popup,
// through which presses outside the field reach it.

#include "qelt2/widget/element.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widgets/pickers/picker_chrome.h"

namespace qelt2::widgets::pickers {

// Below the field, or above it.
inline Rect popup_beside(const Rect& field, Size popup, bool above) {
  const float top = above ? field.y - popup.height - POPUP_GAP : field.y + field.height + POPUP_GAP;
  return {field.x, top, popup.width, popup.height};
}

// Registers the region of the field and the popup; the popup opens above only when it does not
// fit below the field and does fit above it. True when it opens above.
inline bool open_popup_region(widget::EventCtx& ctx, const Rect& field, Size popup) {
  const float reach = POPUP_GAP + popup.height;
  const bool above = ctx.viewport_size.height < field.y + field.height + reach && field.y >= reach;
  const Rect region{field.x, above ? field.y - reach : field.y, popup.width, field.height + reach};
  ctx.overlay = widget::EventCtx::OverlayRequest{.rect = region, .modal = false};
  ctx.dirty |= widget::DIRTY_PAINT;
  return above;
}

inline void release_popup_region(widget::EventCtx& ctx) {
  ctx.remove_overlay = true;
  ctx.dirty |= widget::DIRTY_PAINT;
}

}  // namespace qelt2::widgets::pickers
