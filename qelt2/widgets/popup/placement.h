#pragma once

// Where a list pop-up sits: below its field, or above it when it fits only there; the overlay
// region that lets it take the pointer outside the field; and how its list scrolls.

#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widgets/popup/popup_style.h"

namespace qelt2::widget {
class EventCtx;
}

namespace qelt2::widgets::popup {

using Rect = widget::tree::layout::Rect;

inline constexpr float ROW_HEIGHT = 36;
inline constexpr float POPUP_GAP = 4;
inline constexpr float DEFAULT_MAX_HEIGHT = 200;

// max(minimum, min(maximum, content)); the style's limits before the widget's.
float popup_height(float content_height, const PopupStyle& palette, float default_max = DEFAULT_MAX_HEIGHT);

// Decided once, on opening: above only when it fits above and not below.
bool opens_above(const Rect& field, float popup_height, float viewport_height);

Rect popup_rect(const Rect& field, float popup_height, bool above);
// Field, gap and pop-up together.
Rect overlay_region(const Rect& field, float popup_height, bool above);

// The offset after a wheel step of `delta` (positive towards the top), kept in range.
float scrolled(float offset, float delta, float content_height, float popup_height);

// Registers the node's ordinary overlay region; every open, close or move also raises the
// layout bit, since the layout places only nodes that changed.
void register_region(widget::EventCtx& ctx, const Rect& region);
void release_region(widget::EventCtx& ctx);

}  // namespace qelt2::widgets::popup
