#include "qelt2/widgets/press.h"

#include "qelt2/core/rect_contains.h"
#include "qelt2/widget/element.h"

namespace qelt2::widgets {

using widget::InputEvent;
using widget::KeyCode;

Point centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

PressResult PressBehavior::handle(const InputEvent& event, const Rect& bounds) {
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    const bool inside = contains(bounds, move->position);
    const bool changed = inside != hovered_;
    hovered_ = inside;
    return {.handled = changed || inside, .changed = changed};
  }
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    focus_visible_ = false;
    if (down->button != widget::MouseButtonKind::Left || !contains(bounds, down->position)) return {};
    pressed_ = true;
    return {.handled = true, .changed = true,
            .activated = when_ == ActivateOn::Press ? std::optional(down->position) : std::nullopt};
  }
  if (const auto* up = event.as<InputEvent::MouseUp>()) {
    if (up->button != widget::MouseButtonKind::Left || !pressed_) return {};
    pressed_ = false;
    const bool clicks = when_ == ActivateOn::Release && contains(bounds, up->position);
    return {.handled = true, .changed = true, .activated = clicks ? std::optional(up->position) : std::nullopt};
  }
  if (const auto* key = event.as<InputEvent::KeyDown>()) {
    focus_visible_ = focus_visible_ || focused_;
    if (key->key == KeyCode::Escape && pressed_) {
      pressed_ = false;
      return {.handled = true, .changed = true};
    }
    if ((key->key == KeyCode::Enter || key->key == KeyCode::Space) && focused_) {
      return {.handled = true, .changed = true, .activated = centre(bounds)};
    }
    return {};
  }
  if (event.is<InputEvent::FocusGained>() || event.is<InputEvent::FocusLost>()) {
    focused_ = event.is<InputEvent::FocusGained>();
    focus_visible_ = focused_;
    return {.handled = true, .changed = true};
  }
  return {};
}

PressResult PressBehavior::handle(const InputEvent& event, const Rect& bounds, widget::EventCtx& ctx) {
  const PressResult result = handle(event, bounds);
  if (event.is<InputEvent::MouseMove>() && hovered_) ctx.cursor = qelt2::CursorIcon::Pointer;
  if (result.changed) ctx.dirty |= widget::DIRTY_PAINT;
  return result;
}

}  // namespace qelt2::widgets
