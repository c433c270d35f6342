/*
 * Computes and paints a vertical scrollbar from the bounds, the content height and the scroll.
 * scrollbar_geometry turns a scroll into a thumb position and scroll_for_thumb turns a thumb
 * position back into a scroll, so both must use the same travel: the bounds' height less the
 * thumb's.
 */
#include "qelt2/widgets/list/list_scrollbar.h"

#include <cmath>

#include "qelt2/widgets/switch_colours.h"

namespace qelt2::widgets::list {
namespace {

namespace dl = render::display_list;

// Keeps the thumb from shrinking to a sliver when the content is very long.
constexpr float kMinThumb = 20;

Color thumb_color(const ScrollbarLook& look) {
  if (look.border_color) {
    if (look.dragging) return widgets::scaled_rgb(*look.border_color, 0.85f);
    if (look.hovered) return widgets::scaled_rgb(*look.border_color, 0.95f);
    return *look.border_color;
  }
  if (look.dragging) return Color::from_hex("#94A3B8");
  if (look.hovered) return Color::from_hex("#A0AEC0");
  return Color::from_hex("#CBD5E1");
}

}  // namespace

std::optional<ScrollbarGeometry> scrollbar_geometry(const Rect& bounds, float content_height, float scroll) {
  const float h = bounds.height;
  if (!(content_height > h)) return std::nullopt;
  const float thumb = std::fmax(h * h / content_height, kMinThumb);
  const float max_scroll = std::fmax(content_height - h, 0.0f);
  // With height 100 and content 400 the thumb is 25 and max_scroll 300, so scroll 150 puts the
  // thumb 37.5 below the top. The early return above keeps max_scroll over 0 for this division.
  return ScrollbarGeometry{thumb, bounds.y + (h - thumb) * scroll / max_scroll, max_scroll};
}

bool in_scrollbar_column(const Rect& bounds, float x) {
  return x >= bounds.x + bounds.width - SCROLLBAR_WIDTH && x < bounds.x + bounds.width;
}

float scroll_for_thumb(const Rect& bounds, const ScrollbarGeometry& bar, float thumb_top) {
  const float travel = bounds.height - bar.thumb_height;
  // A thumb that fills the bounds has no travel; scroll 0 then avoids a division by zero.
  const float scroll = travel > 0 ? (thumb_top - bounds.y) / travel * bar.max_scroll : 0;
  return std::fmin(bar.max_scroll, std::fmax(0.0f, scroll));
}

void paint_scrollbar(dl::DisplayList& list, const Rect& bounds, const ScrollbarGeometry& bar,
                     const ScrollbarLook& look) {
  const float x = bounds.x + bounds.width - SCROLLBAR_WIDTH;
  if (look.hovered || look.dragging) {
    const Color track = look.border_color ? widgets::with_alpha(*look.border_color, 0.2f) : Color::from_hex("#F1F5F9");
    list.push_rounded_rect({x, bounds.y, SCROLLBAR_WIDTH, bounds.height}, track, dl::CornerRadii::all(4));
  }
  list.push_rounded_rect({x, bar.thumb_top, SCROLLBAR_WIDTH, bar.thumb_height}, thumb_color(look),
                         dl::CornerRadii::all(4));
}

}  // namespace qelt2::widgets::list
