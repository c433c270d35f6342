/*
 * Computes pop-up geometry from plain numbers and writes overlay requests into an event context. A
 * caller settles the height first, since the side test, both rectangles and the scroll range
 * depend on it, and passes the chosen side on as `above`.
 */
#include "qelt2/widgets/popup/placement.h"

#include <cmath>

#include "qelt2/widget/element.h"
#include "qelt2/widget/event_ctx.h"

namespace qelt2::widgets::popup {

float popup_height(float content_height, const PopupStyle& palette, float default_max) {
  const float maximum = palette.max_height.value_or(default_max);
  const float minimum = palette.min_height.value_or(0);
  // The outer fmax lets the minimum win over a smaller maximum: content 108 with limits 200 and 50
  // gives 200.
  return std::fmax(minimum, std::fmin(maximum, content_height));
}

bool opens_above(const Rect& field, float popup_height, float viewport_height) {
  const bool fits_above = popup_height + POPUP_GAP <= field.y;
  const bool fits_below = viewport_height >= field.y + field.height + POPUP_GAP + popup_height;
  return fits_above && !fits_below;
}

Rect popup_rect(const Rect& field, float popup_height, bool above) {
  const float y = above ? field.y - popup_height - POPUP_GAP : field.y + field.height + POPUP_GAP;
  return {field.x, y, field.width, popup_height};
}

Rect overlay_region(const Rect& field, float popup_height, bool above) {
  // The height is the same on both sides; only the top moves, since below the region starts at the
  // field itself.
  const float y = above ? field.y - popup_height - POPUP_GAP : field.y;
  return {field.x, y, field.width, field.height + POPUP_GAP + popup_height};
}

float scrolled(float offset, float delta, float content_height, float popup_height) {
  // Content shorter than the pop-up has a range of 0, so the offset stays 0.
  return std::fmin(std::fmax(0.0f, offset - delta), std::fmax(0.0f, content_height - popup_height));
}

void register_region(widget::EventCtx& ctx, const Rect& region) {
  ctx.overlay = widget::EventCtx::OverlayRequest{region, false};
  // Each of the two functions undoes the other's request, so the last call on a context decides.
  ctx.remove_overlay = false;
  ctx.dirty |= widget::DIRTY_LAYOUT | widget::DIRTY_PAINT;
}

void release_region(widget::EventCtx& ctx) {
  ctx.overlay.reset();
  ctx.remove_overlay = true;
  ctx.dirty |= widget::DIRTY_LAYOUT | widget::DIRTY_PAINT;
}

}  // namespace qelt2::widgets::popup
