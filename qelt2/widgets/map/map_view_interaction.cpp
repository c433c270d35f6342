// Panning by mouse and one finger, zooming by wheel and pinch around the point under them.

#include <algorithm>
#include <cmath>

#include "qelt2/widgets/map/map_view.h"

namespace qelt2::widgets::map {
namespace {

using widget::InputEvent;

// Wheel deltas add up to this before the zoom moves: 5 and 5 do nothing, a third 5 makes 15 and
// steps one level.
constexpr float kWheelStep = 12;
constexpr float kPinchIn = 1.5f;
constexpr float kPinchOut = 0.67f;
constexpr float kPinchPanDeadZone = 2;
// Binds the gestures only; a map may still be built at zoom 0.
constexpr std::uint8_t kMinGestureZoom = 1;

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
Point midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

// Half-open, so a point exactly on the right or bottom edge is outside.
bool MapViewElement::inside(Point p) const {
  const Rect b = bounds();
  return b.x <= p.x && p.x < b.x + b.width && b.y <= p.y && p.y < b.y + b.height;
}

Point MapViewElement::local(Point p) const { return {p.x - bounds().x, p.y - bounds().y}; }

// Anchors a pan: later moves apply their whole offset from this point to this centre, so rounding
// does not build up from move to move.
void MapViewElement::start_drag(Point at) {
  dragging_ = true;
  drag_start_ = at;
  drag_start_centre_ = centre_;
}

// The subtraction is done in int, so zoom 0 gives -1 and is raised to the minimum instead of
// wrapping to 255.
void MapViewElement::zoom_step(bool in, Point at) {
  const std::uint8_t next = in ? std::min<std::uint8_t>(zoom_ + 1, provider_.max_zoom)
                               : static_cast<std::uint8_t>(std::max(zoom_ - 1, int{kMinGestureZoom}));
  const Point a = local(at);
  // Needs the old zoom and centre, so zoom_ may change only afterwards.
  centre_ = zoom_around(zoom_, next, a.x, a.y, centre_, bounds().width, bounds().height);
  zoom_ = next;
}

bool MapViewElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (const auto* move = std::get_if<InputEvent::MouseMove>(&event.kind)) {
    // Tested before the bounds, so a drag goes on when the pointer leaves the map.
    if (dragging_) {
      centre_ = pan(zoom_, drag_start_centre_, move->position.x - drag_start_.x, move->position.y - drag_start_.y);
      ctx.cursor = CursorIcon::Grabbing;
      ctx.dirty |= widget::DIRTY_PAINT;
      return true;
    }
    if (inside(move->position)) ctx.cursor = CursorIcon::Grab;
    return false;
  }
  if (const auto* down = std::get_if<InputEvent::MouseDown>(&event.kind)) {
    if (!inside(down->position)) return false;
    // A flight left running would keep moving the centre against the drag.
    flight_.reset();
    start_drag(down->position);
    ctx.cursor = CursorIcon::Grabbing;
    return true;
  }
  if (std::holds_alternative<InputEvent::MouseUp>(event.kind)) {
    // Any button released anywhere ends the drag.
    if (!dragging_) return false;
    dragging_ = false;
    ctx.cursor = CursorIcon::Default;
    return true;
  }
  if (const auto* wheel = std::get_if<InputEvent::MouseWheel>(&event.kind)) return on_wheel(*wheel, ctx);
  if (const auto* touch = std::get_if<InputEvent::TouchStart>(&event.kind)) return on_touch_start(*touch);
  if (const auto* touch = std::get_if<InputEvent::TouchMove>(&event.kind)) return on_touch_move(*touch, ctx);
  if (const auto* touch = std::get_if<InputEvent::TouchEnd>(&event.kind)) return on_touch_end(*touch);
  return false;
}

bool MapViewElement::on_wheel(const InputEvent::MouseWheel& wheel, widget::EventCtx& ctx) {
  if (!inside(wheel.position)) return false;
  flight_.reset();
  wheel_accumulator_ += wheel.delta;
  // Still handled, though nothing moves yet. Deltas of opposite sign cancel out.
  if (std::abs(wheel_accumulator_) < kWheelStep) return true;
  const std::uint8_t before = zoom_;
  zoom_step(wheel_accumulator_ > 0, wheel.position);
  // The surplus is dropped: a single delta of 40 moves one level, not three.
  wheel_accumulator_ = 0;
  if (zoom_ != before) ctx.dirty |= widget::DIRTY_PAINT;
  return true;
}

bool MapViewElement::on_touch_start(const InputEvent::TouchStart& touch) {
  if (!inside(touch.position)) return false;
  flight_.reset();
  touches_[touch.id] = touch.position;
  // A third finger matches neither branch, and moves are then unhandled until one lifts.
  if (touches_.size() == 2) {
    dragging_ = false;
    pinching_ = true;
    const Point a = touches_.begin()->second, b = std::next(touches_.begin())->second;
    pinch_start_distance_ = distance(a, b);
    last_pinch_mid_ = midpoint(a, b);
  } else if (touches_.size() == 1) {
    start_drag(touch.position);
  }
  return true;
}

bool MapViewElement::on_touch_move(const InputEvent::TouchMove& touch, widget::EventCtx& ctx) {
  const auto found = touches_.find(touch.id);
  if (found == touches_.end()) return false;
  // Stored first, because on_pinch_move reads both fingers from the map.
  found->second = touch.position;
  if (touches_.size() == 1 && dragging_) {
    centre_ = pan(zoom_, drag_start_centre_, touch.position.x - drag_start_.x, touch.position.y - drag_start_.y);
    ctx.dirty |= widget::DIRTY_PAINT;
    return true;
  }
  // Two fingers left over from three are no pinch: their moves are consumed without effect.
  if (touches_.size() == 2) return pinching_ ? on_pinch_move(ctx) : true;
  return false;
}

bool MapViewElement::on_pinch_move(widget::EventCtx& ctx) {
  const Point a = touches_.begin()->second, b = std::next(touches_.begin())->second;
  const float d = distance(a, b);
  const Point m = midpoint(a, b);
  // Fingers that started on the same point give ratio 1, which can only pan.
  const float ratio = pinch_start_distance_ > 0 ? d / pinch_start_distance_ : 1;
  if (ratio > kPinchIn || ratio < kPinchOut) {
    zoom_step(ratio > kPinchIn, m);
    // Each step restarts the measure: from 100 px, 160 zooms in (1.6); then 110 / 160 = 0.69 holds
    // and 100 / 160 = 0.63 zooms out.
    pinch_start_distance_ = d;
    ctx.dirty |= widget::DIRTY_PAINT;
  } else if (std::abs(m.x - last_pinch_mid_.x) > kPinchPanDeadZone || std::abs(m.y - last_pinch_mid_.y) > kPinchPanDeadZone) {
    centre_ = pan(zoom_, centre_, m.x - last_pinch_mid_.x, m.y - last_pinch_mid_.y);
    // Moves only with a pan, so slow shifts of 1 px add up until they pass the dead zone.
    last_pinch_mid_ = m;
    ctx.dirty |= widget::DIRTY_PAINT;
  }
  return true;
}

bool MapViewElement::on_touch_end(const InputEvent::TouchEnd& touch) {
  // Touches that began outside were never stored and are not handled here.
  if (!touches_.erase(touch.id)) return false;
  pinching_ = false;
  if (touches_.size() == 1) {
    // Anchors afresh at the remaining finger's last position; the old anchor would make the map
    // jump.
    start_drag(touches_.begin()->second);
  } else if (touches_.empty()) {
    dragging_ = false;
  }
  return true;
}

}  // namespace qelt2::widgets::map
