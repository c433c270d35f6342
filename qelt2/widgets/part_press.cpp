/*
 * Shares one press state among several rectangles. A move only updates the hover and cursor; a
 * mouse down picks the held part, and later events other than moves reach the press state with
 * that part's rectangle alone.
 */
#include "qelt2/widgets/part_press.h"

#include "qelt2/core/rect_contains.h"
#include "qelt2/widget/element.h"

namespace qelt2::widgets {

using widget::InputEvent;

std::optional<std::size_t> part_at(std::span<const Rect> parts, Point point) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Where rectangles overlap, the first in the list wins.
    if (contains(parts[i], point)) return i;
  }
  return std::nullopt;
}

PartPressResult PartPress::handle(const InputEvent& event, std::span<const Rect> parts, widget::EventCtx& ctx) {
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    const std::optional<std::size_t> over = part_at(parts, move->position);
    if (over) ctx.cursor = CursorIcon::Pointer;
    const bool changed = over != hovered_;
    hovered_ = over;
    if (changed) ctx.dirty |= widget::DIRTY_PAINT;
    return {.press = {.handled = changed || over, .changed = changed}, .part = std::nullopt};
  }
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    // A press in a gap empties held_, so the release that follows finds no part and is dropped.
    held_ = part_at(parts, down->position);
    if (!held_) return {};
  }
  // Keys and releases go to the part the press went down on.
  if (!held_ || *held_ >= parts.size()) return {};
  // held_ comes from an earlier event and parts may be shorter now, hence the size test before
  // indexing.
  const PressResult result = press_.handle(event, parts[*held_], ctx);
  return {.press = result, .part = result.activated ? held_ : std::nullopt};
}

}  // namespace qelt2::widgets
