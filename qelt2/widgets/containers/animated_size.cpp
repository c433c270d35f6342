#include "qelt2/widgets/containers/animated_size.h"

#include <cmath>

namespace qelt2::widgets::containers {
namespace {

// Content changes below this stay where they are, so rounding does not start animations.
constexpr float kThreshold = 0.5f;

// Between the minimum (never above the maximum) and the maximum; an unbounded side keeps the value.
float held(float value, float min, float max) {
  const float low = std::fmin(min, max);
  if (value < low) value = low;
  if (value > max) value = max;
  return value;
}

bool step(std::optional<animation::Tween>& tween, float& current, std::chrono::nanoseconds elapsed) {
  if (!tween) return false;
  const bool running = tween->advance(elapsed);
  current = tween->value();
  if (!running) tween.reset();
  return running;
}

}  // namespace

std::unique_ptr<widget::Element> AnimatedSize::build() const { return std::make_unique<AnimatedSizeElement>(*this); }

void AnimatedSizeElement::take(const AnimatedSize& widget) {
  easing_ = widget.easing_;
  duration_ms_ = widget.duration_ms_;
  clip_ = widget.clip_;
  axis_ = widget.axis_;
}

void AnimatedSizeElement::update_from(const AnimatedSize& animated) {
  // Easing and duration shape the next tween only, and clipping is painting; the axis decides
  // how the next content size is followed.
  const bool resized = animated.axis_ != axis_;
  take(animated);
  mark_updated(resized);
}

std::optional<animation::Tween> AnimatedSizeElement::tween_to(float from, float to) const {
  return animation::Tween{animation::tween::Timed{
      .from = from, .to = to, .easing = easing_, .duration = std::chrono::milliseconds(duration_ms_)}};
}

void AnimatedSizeElement::set_content_size(float width, float height) {
  const Size previous = content_;
  content_ = {width, height};
  if (!initialised_) {
    current_ = content_;
    initialised_ = true;
    return;
  }
  if (std::fabs(width - previous.width) > kThreshold) {
    if (axis_ == SizeAxis::Vertical) {
      current_.width = width;
    } else {
      width_tween_ = tween_to(current_.width, width);
    }
  }
  if (std::fabs(height - previous.height) > kThreshold) {
    if (axis_ == SizeAxis::Horizontal) {
      current_.height = height;
    } else {
      height_tween_ = tween_to(current_.height, height);
    }
  }
}

bool AnimatedSizeElement::tick(std::chrono::nanoseconds elapsed) {
  if (!is_animating()) return false;
  const bool width_runs = step(width_tween_, current_.width, elapsed);
  const bool height_runs = step(height_tween_, current_.height, elapsed);
  // The step that ends a tween moves the size too, so it is laid out like the others.
  mark_dirty(widget::DIRTY_LAYOUT | widget::DIRTY_PAINT);
  return width_runs || height_runs;
}

widget::Element::Size AnimatedSizeElement::measure(const Constraints& c) {
  return store_size({held(current_.width, c.min_width, c.max_width), held(current_.height, c.min_height, c.max_height)});
}

}  // namespace qelt2::widgets::containers
