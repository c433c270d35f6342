/*
 * Scrolls a single content by wheel, touch, keys, requests and the bars, and animates what
 * follows. Input handlers change the offsets directly or start one of three motions: inertia, an
 * edge spring or a timed tween. The tick advances whichever is active, turns inertia into a spring
 * when it crosses an edge, and marks the page for painting. Painting shifts the content by the
 * offsets and leaves the clip and the transform pushed until paint_overlay pops them and draws the
 * bars on top. The scrolling range comes from the content size last set and the bounds less the
 * padding.
 */
#include "qelt2/widgets/scroll/page.h"

#include <cmath>

#include "qelt2/core/number_format.h"
#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::scroll {
namespace {

namespace layout = widget::tree::layout;
using widget::InputEvent;
using widget::KeyCode;

// How far a finger can pull the content past either end, in px; the inertia has its own limit,
// overscroll_limit_.
constexpr float kElastic = 50;
// The spring's distance and its speed must both fall below this before it counts as at rest.
constexpr float kSettled = 0.001f;
constexpr float kTweenSeconds = 0.3f;
constexpr float kLeastTweenStep = 0.5f;
// The edge spring moves in steps no longer than this: a slow frame must not throw it off.
constexpr float kSpringStep = 1.0f / 240;
// A frame later than this counts as this long: the spring has come to rest by then.
constexpr float kLongestSpringFrame = 1.0f;

// A NaN comes out as lo, since fmax and fmin prefer the number; if lo is above hi, hi wins.
float clamp_to(float v, float lo, float hi) { return std::fmin(std::fmax(v, lo), hi); }

}  // namespace

std::unique_ptr<widget::Element> Page::build() const { return std::make_unique<PageElement>(*this); }

// The widget's scroll_to_ is not read here: a request takes effect through update_from.
PageElement::PageElement(const Page& widget)
    : inertia_(widget.inertia_),
      scrollbar_width_(widget.scrollbar_width_),
      overscroll_limit_(widget.overscroll_limit_),
      spring_stiffness_(widget.spring_stiffness_),
      spring_damping_(widget.spring_damping_),
      direction_(widget.direction_),
      scrollbar_(widget.scrollbar_) {}

void PageElement::update_from(const Page& page) {
  // The bars, the inertia and the springs move the content in painting only.
  const bool resized = page.direction_ != direction_;
  direction_ = page.direction_;
  scrollbar_ = page.scrollbar_;
  scrollbar_width_ = page.scrollbar_width_;
  inertia_ = page.inertia_;
  overscroll_limit_ = page.overscroll_limit_;
  spring_stiffness_ = page.spring_stiffness_;
  spring_damping_ = page.spring_damping_;
  // The request is answered at every reconcile that carries it, not just when it changes. max_y()
  // still reflects the content size last set, so a bottom request that arrives together with
  // longer content heads for the old bottom; a reconcile after the new size is set reaches the new
  // one.
  switch (page.scroll_to_.kind) {
    case ScrollTo::Kind::Top:
      smooth_scroll_to(0);
      break;
    case ScrollTo::Kind::Bottom:
      smooth_scroll_to(max_y());
      break;
    case ScrollTo::Kind::Offset:
      smooth_scroll_to(page.scroll_to_.offset);
      break;
    case ScrollTo::Kind::None:
      break;
  }
  // Only the direction counts as a resize, because layout_hint passes it on to the layout.
  mark_updated(resized);
}

void PageElement::read_style(const zss::ComputedStyle& style) {
  const zss::StyleFields& f = fields();
  read_padding({f.padding_left, f.padding_top, f.padding_right, f.padding_bottom}, padding_);
  // A width from the sheet goes into the same field as the widget's own; without one the present
  // width stays.
  if (const auto width = style.number_or_px("scrollbar-width")) scrollbar_width_ = *width;
}

// The page takes all the room it is offered, however small its content is.
widget::Element::Size PageElement::measure(const Constraints& c) { return store_size({c.max_width, c.max_height}); }

layout::LayoutHint PageElement::layout_hint() const {
  const auto [left, top, right, bottom] = padding_;
  return layout::hint::Scroll{left, top, right, bottom, scrolls_x(direction_), scrolls_y(direction_)};
}

std::optional<widget::A11yInfo> PageElement::accessibility() const {
  return widget::A11yInfo{.name = "Scrollable area", .value = display_f32(y_.offset), .role = widget::A11yRole::ScrollArea};
}

void PageElement::set_content_size(float width, float height) {
  content_width_ = width;
  content_height_ = height;
  // Shrinking content pulls the offset back: at 700 in a 300 px view, content cut from 1000 to 800
  // px leaves 500. A negative offset from a touch pull is kept.
  y_.offset = std::fmin(y_.offset, max_y());
  x_.offset = std::fmin(x_.offset, max_x());
}

// Padding wider than the bounds gives an empty view instead of a negative one.
float PageElement::view_width() const { return std::fmax(bounds().width - padding_[0] - padding_[2], 0.0f); }
float PageElement::view_height() const { return std::fmax(bounds().height - padding_[1] - padding_[3], 0.0f); }

bool PageElement::can_scroll() const {
  return (scrolls_y(direction_) && max_y() > 0) || (scrolls_x(direction_) && max_x() > 0);
}

// Built afresh for each call, so that the bars work with the present offsets and bounds. The
// offsets include any overscroll.
BarFrame PageElement::frame() const {
  const Rect b = bounds();
  const Rect view{b.x + padding_[0], b.y + padding_[1], view_width(), view_height()};
  return {.view = view,
          .zone = view,
          .content_width = content_width_,
          .content_height = content_height_,
          .scroll_x = x_.offset,
          .scroll_y = y_.offset,
          .width = scrollbar_width_,
          .direction = direction_,
          .visibility = scrollbar_};
}

// Starts a tween from the present offset, clamping the target first: -40 becomes 0. A target less
// than half a pixel away is dropped before anything is changed, so a repeated request for the
// place already reached does not restart the animation.
void PageElement::smooth_scroll_to(float target) {
  target = clamp_scroll(target, max_y());
  if (std::fabs(y_.offset - target) < kLeastTweenStep) return;
  // The other motions write the same offset in tick, so they must end before the tween starts.
  x_.velocity = y_.velocity = 0;
  momentum_ = bouncing_ = false;
  y_.spring_offset = 0;
  tween_from_ = y_.offset;
  tween_to_ = target;
  const auto duration = std::chrono::nanoseconds(static_cast<std::int64_t>(kTweenSeconds * 1e9f));
  // The tween carries progress from 0 to 1; run_tween maps it onto the way from tween_from_ to
  // tween_to_.
  scroll_tween_ = animation::Tween{animation::tween::Timed{
      .from = 0, .to = 1, .easing = {animation::Easing::Kind::EaseOutCubic}, .duration = duration}};
  bars_.wake();
  mark_dirty(widget::DIRTY_PAINT);
}

// Content scrolled past the padding along the scrolling direction is hidden; across it, the
// padding stays open to shadows and focus rings.
Rect PageElement::scroll_clip() const {
  Rect clip = bounds();
  if (scrolls_y(direction_)) {
    clip.y += padding_[1];
    clip.height = view_height();
  }
  if (scrolls_x(direction_)) {
    clip.x += padding_[0];
    clip.width = view_width();
  }
  return clip;
}

// The content keeps its place on screen while a spring runs: the offsets follow the spring, the
// translation takes the spring back out. Pushing always keeps the pop in paint_overlay paired.
void PageElement::paint(render::display_list::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  if (fields().background) paint_box(list, b, {.fill = *fields().background});
  // The clip goes in before the transform, so that it stays fixed to the page while the content
  // moves under it.
  list.push_clip(scroll_clip());
  // With an offset of 720, of which 20 is spring, the content is shifted by 20 - 720 = -700 and
  // stays at the edge.
  list.push_transform(
      render::display_list::Transform::translate(x_.spring_offset - x_.offset, y_.spring_offset - y_.offset));
}

void PageElement::paint_overlay(render::display_list::DisplayList& list, const Rect&) {
  // Popped in the reverse order of paint, and before the bars, which would otherwise scroll and be
  // clipped with the content.
  list.pop_transform();
  list.pop_clip();
  bars_.paint(list, frame(), container_look(fields().color, fields().border_color, scrollbar_width_));
}

bool PageElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  // The bars go first, so that a press on one does not also drag the page. An answer of false from
  // them is final too; only an empty one lets the event go on.
  if (const auto handled = bars_.handle_pointer(frame(), event, x_.offset, y_.offset, ctx)) return *handled;
  if (const auto* wheel = event.as<InputEvent::MouseWheel>()) return on_wheel(*wheel, ctx);
  if (const auto* key = event.as<InputEvent::KeyDown>()) return on_key(key->key.code, ctx);
  if (const auto* touch = event.as<InputEvent::TouchStart>()) return on_touch_start(touch->id, touch->position);
  if (const auto* touch = event.as<InputEvent::TouchMove>()) return on_touch_move(touch->id, touch->position, ctx);
  if (const auto* touch = event.as<InputEvent::TouchEnd>()) return on_touch_end(touch->id, ctx);
  return false;
}

// A step during a bounce starts from where the content is shown and ends the bounce, so that a
// burst of steps keeps moving the content instead of being pulled back by the spring.
bool PageElement::on_wheel(const InputEvent::MouseWheel& wheel, widget::EventCtx& ctx) {
  Axis x = shown(x_);
  Axis y = shown(y_);
  // The step works on copies, so one that moves nothing leaves a running bounce or tween alone.
  // The answer has three states: true for moved, false for handled without moving, empty for not
  // handled.
  const auto moved = wheel_step(wheel, bounds(), direction_, max_x(), max_y(), {x.offset, y.offset, x.velocity, y.velocity});
  if (moved == true) {
    x_ = x;
    y_ = y;
    bouncing_ = false;
    scroll_tween_.reset();
    momentum_ = true;
    bars_.wake(ctx);
  }
  return moved.has_value();
}

PageElement::Axis PageElement::shown(const Axis& a) {
  if (a.spring_offset == 0) return a;
  // While a spring runs, offset is anchor plus spring_offset but paint shows the anchor. At 720
  // with a spring of 20 the next step therefore starts from 700.
  return Axis{.offset = a.anchor, .velocity = a.velocity};
}

bool PageElement::on_key(KeyCode key, widget::EventCtx& ctx) {
  const bool line = key == KeyCode::Up || key == KeyCode::Down;
  if (line && !scrolls_y(direction_)) return false;
  // The target is measured from where the content is now, not from where a running tween is
  // heading.
  const std::optional<float> target = key_target(key, y_.offset, view_height(), max_y());
  if (!target) return false;
  smooth_scroll_to(*target);
  ctx.dirty |= widget::DIRTY_PAINT;
  // Handled even when the page is already at the target and smooth_scroll_to starts nothing.
  return true;
}

bool PageElement::on_touch_start(std::uint64_t id, Point p) {
  // Refusing here keeps the touch from being tracked, which leaves it to others when nothing can
  // scroll.
  if (!contains(bounds(), p) || !can_scroll()) return false;
  touch_.start(id, p);
  // A finger put down catches coasting or animated content where it is.
  x_.velocity = y_.velocity = 0;
  momentum_ = false;
  scroll_tween_.reset();
  return true;
}

bool PageElement::on_touch_move(std::uint64_t id, Point p, widget::EventCtx& ctx) {
  // The distance runs against the finger, so moving it down lowers the offset; a touch that is not
  // being tracked gives none.
  const std::optional<Point> d = touch_.move(id, p);
  if (!d) return false;
  // A drag of 80 px down from the top would give -80 and is held at -50.
  if (scrolls_y(direction_)) y_.offset = clamp_to(y_.offset + d->y, -kElastic, max_y() + kElastic);
  if (scrolls_x(direction_)) x_.offset = clamp_to(x_.offset + d->x, -kElastic, max_x() + kElastic);
  x_.velocity = blend_velocity(d->x, x_.velocity);
  y_.velocity = blend_velocity(d->y, y_.velocity);
  bars_.wake(ctx);
  return true;
}

bool PageElement::on_touch_end(std::uint64_t id, widget::EventCtx& ctx) {
  if (!touch_.end(id)) return false;
  const bool outside_x = x_.offset < 0 || x_.offset > max_x();
  const bool outside_y = y_.offset < 0 || y_.offset > max_y();
  // A release past an edge goes back without a fling; within the range a fast enough release
  // starts the inertia.
  if (outside_x || outside_y) {
    // Zero spring offsets: the next tick puts the offsets back into range at once.
    x_.velocity = y_.velocity = 0;
    x_.spring_offset = y_.spring_offset = 0;
    bouncing_ = true;
  } else if (inertia_.flings(x_.velocity) || inertia_.flings(y_.velocity)) {
    momentum_ = true;
  }
  ctx.dirty |= widget::DIRTY_PAINT;
  return true;
}

void PageElement::clamp_offsets() {
  // An axis the page does not scroll along is put back to 0.
  x_.offset = scrolls_x(direction_) ? clamp_scroll(x_.offset, max_x()) : 0.0f;
  y_.offset = scrolls_y(direction_) ? clamp_scroll(y_.offset, max_y()) : 0.0f;
}

void PageElement::run_momentum(float dt) {
  const auto coast = [&](Axis& a, bool allowed, float max) {
    if (!allowed) return;
    a.offset += inertia_.coast(a.velocity, dt);
    if (a.offset >= 0 && a.offset <= max) return;
    // Past an edge the inertia turns into a spring anchored there.
    a.offset = clamp_to(a.offset, -overscroll_limit_, max + overscroll_limit_);
    a.anchor = a.offset < 0 ? 0 : max;
    a.spring_offset = a.offset - a.anchor;
    a.spring_velocity = a.velocity;
    a.velocity = 0;
    bouncing_ = true;
    momentum_ = false;
  };
  coast(x_, scrolls_x(direction_), max_x());
  coast(y_, scrolls_y(direction_), max_y());
  if (inertia_.stopped(x_.velocity) && inertia_.stopped(y_.velocity)) {
    momentum_ = false;
    x_.velocity = y_.velocity = 0;
    // A new spring has zeroed the speed and reaches this point at once; clamping then would wipe
    // out the overshoot it starts from.
    if (!bouncing_) clamp_offsets();
  }
}

void PageElement::run_springs(float dt) {
  const auto settle = [&](Axis& a, bool allowed) {
    // A zero spring offset counts as settled, which is how a touch release past the edge reaches
    // the clamp below in one tick.
    if (!allowed || a.spring_offset == 0) return true;
    // A 1/60 s frame takes about four steps, a 150 ms frame about 36; the last step is whatever
    // time is left.
    for (float left = std::fmin(dt, kLongestSpringFrame); left > 0; left -= kSpringStep) {
      const float step = std::fmin(left, kSpringStep);
      // The speed is updated before the distance, and the distance uses the new speed; the reverse
      // order would add energy to the spring. The default stiffness 300 and damping 25 lie under
      // the critical 2 * sqrt(300) = 34.6, so the spring may swing slightly past its anchor.
      a.spring_velocity += (-spring_damping_ * a.spring_velocity - spring_stiffness_ * a.spring_offset) * step;
      a.spring_offset += a.spring_velocity * step;
    }
    a.offset = a.anchor + a.spring_offset;
    // Distance alone would not do: a spring crossing its anchor at full speed is at zero for a
    // moment.
    return std::fabs(a.spring_offset) < kSettled && std::fabs(a.spring_velocity) < kSettled;
  };
  const bool settled_x = settle(x_, scrolls_x(direction_));
  const bool settled_y = settle(y_, scrolls_y(direction_));
  // Both axes finish together; a settled one waits for the other.
  if (!settled_x || !settled_y) return;
  // A settled spring leaves its axis at the edge it returned to.
  for (Axis* a : {&x_, &y_}) {
    if (a->spring_offset != 0) a->offset = a->anchor;
  }
  bouncing_ = false;
  // Must follow the loop above, which still needs the anchors.
  for (Axis* a : {&x_, &y_}) a->spring_offset = a->spring_velocity = a->anchor = 0;
  clamp_offsets();
}

// Needs a tween to be set. The last frame writes the exact target rather than the eased value, and
// still returns true so that it gets painted.
bool PageElement::run_tween(std::chrono::nanoseconds elapsed) {
  const bool running = scroll_tween_->advance(elapsed);
  y_.offset = tween_from_ + (tween_to_ - tween_from_) * scroll_tween_->value();
  if (!running) {
    y_.offset = tween_to_;
    scroll_tween_.reset();
  }
  return true;
}

bool PageElement::tick(std::chrono::nanoseconds elapsed) {
  const float dt = seconds_of(elapsed);
  // Written this way round, the test also turns away a NaN.
  if (!(dt > 0)) return is_animating();
  bool ran = false;
  if (momentum_) {
    run_momentum(dt);
    ran = true;
  }
  // Checked after the inertia, so a spring born in this tick starts moving in the same frame.
  if (bouncing_) {
    run_springs(dt);
    ran = true;
  }
  if (scroll_tween_) ran = run_tween(elapsed);
  // Runs last, since the bars are to see the offsets this tick has produced.
  const bool faded = bars_.advance(frame(), dt, BAR_HOLD);
  if (ran || faded) mark_dirty(widget::DIRTY_PAINT);
  // The frames also time the bars' hold, so they are asked for while it lasts.
  return ran || is_animating();
}

bool PageElement::is_animating() const {
  return scroll_tween_.has_value() || momentum_ || bouncing_ || bars_.fading(frame());
}

// Jumps without a tween and stops the vertical inertia, which would carry the rectangle away
// again. False means that the offset was left as it was.
bool PageElement::scroll_into_view(const Rect& rect) {
  if (!scrolls_y(direction_)) return false;
  const std::optional<float> target = into_view_target(rect, y_.offset, view_height(), max_y());
  if (!target) return false;
  y_.offset = *target;
  y_.velocity = 0;
  momentum_ = false;
  return true;
}

}  // namespace qelt2::widgets::scroll
