#include "qelt2/widgets/navigation/item_row.h"

#include "qelt2/core/rect_contains.h"
#include "qelt2/widget/element.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"

namespace qelt2::widgets::navigation {

std::optional<std::size_t> item_at(const Rect& bounds, const std::vector<Rect>& items, Point point) {
  if (!contains(bounds, point)) return std::nullopt;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Rect& r = items[i];
    if (contains({bounds.x + r.x, bounds.y + r.y, r.width, r.height}, point)) return i;
  }
  return std::nullopt;
}

bool handle_item_event(const widget::InputEvent& event, widget::EventCtx& ctx, const Rect& bounds,
                       const std::vector<Rect>& items, ItemHover& hover,
                       const std::function<bool(std::size_t)>& press) {
  using widget::InputEvent;
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    if (!hover.move_to(item_at(bounds, items, move->position))) return false;
    ctx.dirty |= widget::DIRTY_STYLE;
    return true;
  }
  const auto* down = event.as<InputEvent::MouseDown>();
  if (!down || down->button != widget::MouseButtonKind::Left) return false;
  const auto over = item_at(bounds, items, down->position);
  if (!over || !press(*over)) return false;
  ctx.dirty |= widget::DIRTY_STYLE;
  return true;
}

}  // namespace qelt2::widgets::navigation
