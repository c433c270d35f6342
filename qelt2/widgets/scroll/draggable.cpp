/*
 * Tells a click, a double click and a drag apart, all starting from a left press. handle_event
 * notes the press and its position; on_move turns it into a drag once it passes the threshold, and
 * on_release into a click otherwise. With a double-click handler set, the click waits in
 * click_timer_, which tick counts down and a DoubleClick event clears.
 */
#include "qelt2/widgets/scroll/draggable.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/scroll/scrollbar.h"

namespace qelt2::widgets::scroll {
namespace {

namespace layout = widget::tree::layout;
using widget::InputEvent;

constexpr float kDoubleClickWait = 0.25f;

}  // namespace

std::unique_ptr<widget::Element> Draggable::build() const { return std::make_unique<DraggableElement>(*this); }

DraggableElement::DraggableElement(const Draggable& widget)
    : drag_type_(widget.drag_type_),
      payload_(widget.payload_),
      label_(widget.label_),
      on_click_(widget.on_click_),
      on_double_click_(widget.on_double_click_),
      threshold_(widget.threshold_) {}

void DraggableElement::update_from(const Draggable& draggable) {
  // The press, the drag and the click timer are left alone, so a gesture survives an update; a
  // click still waiting then calls the new handler.
  drag_type_ = draggable.drag_type_;
  payload_ = draggable.payload_;
  label_ = draggable.label_;
  threshold_ = draggable.threshold_;
  on_click_ = draggable.on_click_;
  on_double_click_ = draggable.on_double_click_;
}

widget::Element::Size DraggableElement::measure(const Constraints& c) {
  return store_size({std::isfinite(c.max_width) ? c.max_width : 0.0f, std::isfinite(c.max_height) ? c.max_height : 0.0f});
}

layout::LayoutHint DraggableElement::layout_hint() const { return layout::hint::Padding{}; }

bool DraggableElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    if (down->button.kind != widget::MouseButtonKind::Left || !contains(bounds(), down->position)) {
      return false;
    }
    pressed_ = true;
    press_position_ = down->position;
    dragging_ = false;
    ctx.cursor = CursorIcon::Grabbing;
    return true;
  }
  if (const auto* move = event.as<InputEvent::MouseMove>()) return on_move(move->position, ctx);
  if (event.is<InputEvent::MouseUp>()) return on_release();
  if (const auto* twice = event.as<InputEvent::DoubleClick>()) {
    if (!contains(bounds(), twice->position)) return false;
    // Drops the single click that the first release left waiting, so a double click does not also
    // count as one.
    click_timer_.reset();
    on_double_click_();
    return true;
  }
  if (event.is<InputEvent::DragEnd>()) {
    // With pressed_ cleared, a release that arrives after the end of the drag is no click.
    pressed_ = dragging_ = false;
    return true;
  }
  return false;
}

bool DraggableElement::on_move(Point p, widget::EventCtx& ctx) {
  if (!pressed_) {
    if (contains(bounds(), p)) ctx.cursor = CursorIcon::Grab;
    return false;
  }
  // The distance must exceed the threshold: at 5, a move by (3, 4) is still a click. Once
  // dragging, later moves raise no second request.
  if (dragging_ || !(std::hypot(p.x - press_position_.x, p.y - press_position_.y) > threshold_)) return false;
  dragging_ = true;
  ctx.drag = widget::EventCtx::DragRequest{
      .data = {.drag_type = drag_type_, .payload = payload_, .source_id = id(), .label = label_}, .start = p};
  return true;
}

bool DraggableElement::on_release() {
  if (!pressed_) return false;
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    return true;
  }
  if (on_double_click_) {
    click_timer_ = kDoubleClickWait;
  } else {
    on_click_();
  }
  return true;
}

bool DraggableElement::tick(std::chrono::nanoseconds elapsed) {
  if (!click_timer_) return false;
  *click_timer_ -= seconds_of(elapsed);
  if (*click_timer_ > 0) return true;
  // Cleared before the handler runs, so is_animating is already false when it is called.
  click_timer_.reset();
  on_click_();
  return false;
}

}  // namespace qelt2::widgets::scroll
