/*
 * Starts an element's keyframe animation and samples it for drawing. update fills fields.animation
 * from the style and the sheet; current_filter and current_transform read it and pass over one
 * that is absent or finished. Nothing here moves time on, so the samples depend on the elapsed
 * time already stored in the animation.
 */
#include "qelt2/zss/element_animation.h"

#include <cmath>
#include <numbers>

namespace qelt2::zss {

namespace {

// The pointer leads into fields, so it must not be kept across a change of fields.animation.
const Animation* running_animation(const StyleFields& fields) {
  return fields.animation && fields.animation->is_running() ? &*fields.animation : nullptr;
}

}  // namespace

void ElementAnimation::update(StyleFields& fields, const ComputedStyle& style, const StyleSheet& sheet) {
  if (!fields.animation_name) return;
  if (fields.animation && fields.animation->name == *fields.animation_name && fields.animation->is_running()) return;
  // If nothing can be built, for instance for an unknown name, the previous animation stays in
  // place.
  if (auto animation = Animation::update_from_style(style, sheet)) fields.animation = std::move(animation);
}

std::optional<std::vector<effects::Effect>> ElementAnimation::current_filter(const StyleFields& fields,
                                                                             const VisualStyle& state_style) {
  if (const auto* animation = running_animation(fields)) {
    VisualStyle sample = animation->progress();
    if (sample.filter) return std::move(sample.filter);
  }
  if (auto transition = Transitions::current_filter(fields.transitions.active)) {
    // An empty list means the transition shows no filter at this moment. Falling through would
    // bring back the state's or the fields' filter in the middle of it.
    if (transition->empty()) return std::nullopt;
    return transition;
  }
  if (state_style.filter) return state_style.filter;
  return fields.filter;
}

std::optional<render::display_list::Transform> ElementAnimation::current_transform(const StyleFields& fields,
                                                                                   const Rect& rect) {
  const auto* animation = running_animation(fields);
  if (!animation) return std::nullopt;
  const VisualStyle sample = animation->progress();
  const float tx = sample.translate_x.value_or(0.0f);
  const float ty = sample.translate_y.value_or(0.0f);
  const float angle = sample.rotate.value_or(0.0f);
  const float s = sample.scale.value_or(1.0f);
  const float sx = sample.scale_x.value_or(1.0f) * s;
  const float sy = sample.scale_y.value_or(1.0f) * s;
  if (tx == 0 && ty == 0 && angle == 0 && sx == 1 && sy == 1) return std::nullopt;
  // A pure shift does not depend on the centre, so the matrix work can be skipped.
  if (angle == 0 && sx == 1 && sy == 1) return render::display_list::Transform::translate(tx, ty);
  const float radians = angle * std::numbers::pi_v<float> / 180.0f;
  const float cos = std::cos(radians);
  const float sin = std::sin(radians);
  const float kx = rect.x + rect.width / 2;
  const float ky = rect.y + rect.height / 2;
  // A point maps to (a*x + c*y + e, b*x + d*y + f). For 90 degrees on a 100 by 50 rectangle at the
  // origin, the centre is (50, 25) and a, b, c, d are 0, 1, -1, 0, which gives e = 75 and f = -25;
  // the centre then maps to itself.
  render::display_list::Transform t{cos * sx, sin * sx, -sin * sy, cos * sy, 0, 0};
  // The origin's image: R·S·(0 − k) + k + (tx, ty).
  t.e = -(t.a * kx + t.c * ky) + kx + tx;
  t.f = -(t.b * kx + t.d * ky) + ky + ty;
  return t;
}

}  // namespace qelt2::zss
