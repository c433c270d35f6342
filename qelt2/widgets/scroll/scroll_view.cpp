/*
 * Keeps the scroll offsets of one view and moves them in answer to events, frame ticks and layout.
 * Events go to the scrollbars first and then to the wheel, key and touch paths, which write the
 * offsets and may leave a velocity and the momentum flag behind. tick() spends that velocity frame
 * by frame until it dies out or meets an end, and also ages the bars. paint() and paint_overlay()
 * form a pair around the scrolled content: the first opens a clip and a transform, the second
 * closes them.
 */
#include "qelt2/widgets/scroll/scroll_view.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/scroll/inertia.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::scroll {
namespace {

namespace layout = widget::tree::layout;
using widget::InputEvent;
using widget::KeyCode;

// The general view coasts down to a slower speed, flings from a slower release and keeps its
// idle bars longer than the page and the virtual list.
constexpr Inertia kInertia{.stop_speed = 0.3f, .fling_speed = 0.3f};
constexpr float kBarHold = 1.5f;

// A component of the inertia stops at the end it runs into.
void stop_at_edge(float offset, float max, float& velocity) {
  if ((offset <= 0 && velocity < 0) || (offset >= max && velocity > 0)) velocity = 0;
}

}  // namespace

std::unique_ptr<widget::Element> ScrollView::build() const {
  auto element = std::make_unique<ScrollViewElement>(*this);
  element->set_classes(class_list_);
  return element;
}

ScrollViewElement::ScrollViewElement(const ScrollView& widget)
    : scrollbar_width_(widget.scrollbar_width_), direction_(widget.direction_), scrollbar_(widget.scrollbar_) {}

void ScrollViewElement::update_from(const ScrollView& view) {
  // The bars are painted over the content; only the direction reaches layout.
  const bool resized = view.direction_ != direction_;
  direction_ = view.direction_;
  scrollbar_ = view.scrollbar_;
  scrollbar_width_ = view.scrollbar_width_;
  mark_updated(resized);
}

// Takes all the room offered. The content's size plays no part, since it is the content that
// scrolls.
widget::Element::Size ScrollViewElement::measure(const Constraints& c) { return store_size({c.max_width, c.max_height}); }

// An axis that scrolls is reported as unbounded, so that the child may come out larger than the
// view along it.
layout::LayoutHint ScrollViewElement::layout_hint() const {
  layout::hint::Scroll hint;
  hint.unbounded_width = scrolls_x(direction_);
  hint.unbounded_height = scrolls_y(direction_);
  return hint;
}

std::optional<widget::A11yInfo> ScrollViewElement::accessibility() const {
  return widget::A11yInfo{.role = widget::A11yRole::ScrollArea};
}

// Offsets are only ever lowered here: if the range shrinks to 200, an offset of 700 drops to 200
// while one of 150 stays.
void ScrollViewElement::set_content_size(float width, float height) {
  content_width_ = width;
  content_height_ = height;
  scroll_y_ = std::fmin(scroll_y_, max_y());
  scroll_x_ = std::fmin(scroll_x_, max_x());
}

// A copy of the state at this moment. It must be built anew once offsets, bounds or settings
// change, because the thumb's place is worked out from the copy.
BarFrame ScrollViewElement::frame() const {
  const Rect b = bounds();
  return {.view = b,
          .zone = b,
          .content_width = content_width_,
          .content_height = content_height_,
          .scroll_x = scroll_x_,
          .scroll_y = scroll_y_,
          .width = scrollbar_width_,
          .direction = direction_,
          .visibility = scrollbar_};
}

void ScrollViewElement::paint(render::display_list::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  if (fields().background) paint_box(list, b, {.fill = *fields().background});
  list.push_clip({b.x - 1, b.y - 1, b.width + 2, b.height + 2});
  // Subtracting from zero gives +0 at rest, where a plain negation would give -0.
  list.push_transform(render::display_list::Transform::translate(0.0f - scroll_x_, 0.0f - scroll_y_));
}

void ScrollViewElement::paint_overlay(render::display_list::DisplayList& list, const Rect&) {
  // Popped in the reverse order of the pushes in paint(). The bars come after both pops, so they
  // neither scroll nor get cut by the content's clip.
  list.pop_transform();
  list.pop_clip();
  bars_.paint(list, frame(), container_look(fields().color, fields().border_color, scrollbar_width_));
}

bool ScrollViewElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  // A value, even false, settles mouse moves, presses and releases here. An empty result means
  // another kind of event, which goes on below.
  if (const auto handled = bars_.handle_pointer(frame(), event, scroll_x_, scroll_y_, ctx)) return *handled;
  if (const auto* wheel = event.as<InputEvent::MouseWheel>()) {
    const auto moved = wheel_step(*wheel, bounds(), direction_, max_x(), max_y(),
                                  {scroll_x_, scroll_y_, velocity_x_, velocity_y_});
    // An empty result leaves the event unhandled, false consumes it without motion, as at an end
    // of the range, and true also starts inertia and shows the bars.
    if (moved == true) {
      momentum_ = true;
      bars_.wake(ctx);
    }
    return moved.has_value();
  }
  if (const auto* key = event.as<InputEvent::KeyDown>()) return on_key(key->key.code, ctx);
  if (const auto* touch = event.as<InputEvent::TouchStart>()) return on_touch_start(touch->id, touch->position);
  if (const auto* touch = event.as<InputEvent::TouchMove>()) return on_touch_move(touch->id, touch->position, ctx);
  if (const auto* touch = event.as<InputEvent::TouchEnd>()) return on_touch_end(touch->id);
  return false;
}

bool ScrollViewElement::on_key(KeyCode key, widget::EventCtx& ctx) {
  if (!scrolls_y(direction_)) return false;
  const std::optional<float> target = key_target(key, scroll_y_, bounds().height, max_y());
  if (!target) return false;
  scroll_y_ = *target;
  // A coast still under way would carry the view off the end just chosen, so it is stopped. The
  // line and page keys leave it running.
  if (key == KeyCode::Home || key == KeyCode::End) {
    velocity_x_ = velocity_y_ = 0;
    momentum_ = false;
  }
  bars_.wake(ctx);
  return true;
}

bool ScrollViewElement::on_touch_start(std::uint64_t id, Point p) {
  if (!contains(bounds(), p) || !(can_scroll_x() || can_scroll_y())) return false;
  touch_.start(id, p);
  // A finger laid on coasting content stops it at once.
  velocity_x_ = velocity_y_ = 0;
  momentum_ = false;
  return true;
}

bool ScrollViewElement::on_touch_move(std::uint64_t id, Point p, widget::EventCtx& ctx) {
  const std::optional<Point> d = touch_.move(id, p);
  if (!d) return false;
  if (scrolls_y(direction_)) scroll_y_ = clamp_scroll(scroll_y_ + d->y, max_y());
  if (scrolls_x(direction_)) scroll_x_ = clamp_scroll(scroll_x_ + d->x, max_x());
  velocity_x_ = blend_velocity(d->x, velocity_x_);
  velocity_y_ = blend_velocity(d->y, velocity_y_);
  bars_.wake(ctx);
  return true;
}

bool ScrollViewElement::on_touch_end(std::uint64_t id) {
  if (!touch_.end(id)) return false;
  // Speed on either axis is enough; from here tick() carries the motion on.
  if (kInertia.flings(velocity_y_) || kInertia.flings(velocity_x_)) momentum_ = true;
  return true;
}

bool ScrollViewElement::tick(std::chrono::nanoseconds elapsed) {
  const float dt = seconds_of(elapsed);
  // Read before the step, so the frame in which the motion ends still repaints and reports work.
  const bool moving = momentum_;
  if (momentum_) {
    const float dx = kInertia.coast(velocity_x_, dt);
    const float dy = kInertia.coast(velocity_y_, dt);
    scroll_x_ = scrolls_x(direction_) ? clamp_scroll(scroll_x_ + dx, max_x()) : 0.0f;
    scroll_y_ = scrolls_y(direction_) ? clamp_scroll(scroll_y_ + dy, max_y()) : 0.0f;
    // Has to follow the clamping above, because it recognises an end by the offset having reached
    // it.
    stop_at_edge(scroll_x_, max_x(), velocity_x_);
    stop_at_edge(scroll_y_, max_y(), velocity_y_);
    if (kInertia.stopped(velocity_x_) && kInertia.stopped(velocity_y_)) {
      velocity_x_ = velocity_y_ = 0;
      momentum_ = false;
    }
  }
  const bool faded = bars_.advance(frame(), dt, kBarHold);
  if (moving || faded) mark_dirty(widget::DIRTY_PAINT);
  // The frames also time the bars' hold, so they are asked for while it lasts.
  return moving || faded || is_animating();
}

bool ScrollViewElement::is_animating() const {
  return momentum_ || bars_.fading(frame());
}

bool ScrollViewElement::scroll_into_view(const Rect& rect) {
  if (!scrolls_y(direction_)) return false;
  // The rect is in content coordinates. A target clamped to the present offset still counts as
  // handled.
  const std::optional<float> target = into_view_target(rect, scroll_y_, bounds().height, max_y());
  if (!target) return false;
  scroll_y_ = *target;
  return true;
}

}  // namespace qelt2::widgets::scroll
