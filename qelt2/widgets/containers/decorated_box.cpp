/*
 * Turns the box's style fields into its size, layout hint, painted chrome and hover state.
 * read_style keeps the padding for layout_hint and the borders for both paint passes, while the
 * other values are read from the fields at each call. paint stores the scopes it gets back and
 * paint_overlay hands them on, so paint has to come first. handle_event switches the hover state,
 * and tick moves transitions and keyframes forward.
 */
#include "qelt2/widgets/containers/decorated_box.h"

#include <cmath>

#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/zss/element_animation.h"

namespace qelt2::widgets::containers {
namespace {

namespace layout = widget::tree::layout;

constexpr float kUnboundedWithChild = 100;

// Unset: the maximum (100 when unbounded) with a child, the minimum without one.
float box_axis(const std::optional<zss::StyleSize>& size, float available, float min, float max, bool has_child) {
  // A percentage counts as set even on an infinite axis: the tests expect a width of 30% with a
  // child to measure 0 there, not 100.
  if (const auto length = resolve_length(size, available)) return *length;
  if (!has_child) return min;
  return std::isfinite(max) ? max : kUnboundedWithChild;
}

// Up to the minimum, then down to the maximum, each only when given.
float limit(float value, std::optional<float> min, std::optional<float> max) {
  if (min && value < *min) value = *min;
  // The maximum comes last and so wins when the two cross: with a minimum of 30 and a maximum of
  // 20, a value of 10 becomes 30 and then 20.
  if (max && value > *max) value = *max;
  return value;
}

}  // namespace

std::unique_ptr<widget::Element> DecoratedBox::build() const { return std::make_unique<DecoratedBoxElement>(*this); }

DecoratedBoxElement::DecoratedBoxElement(const DecoratedBox& widget)
    : has_child_(widget.has_child()), clip_(widget.clips()) {}

void DecoratedBoxElement::update_from(const DecoratedBox& box) {
  // Compared before has_child_ is overwritten. Gaining or losing the child changes the size of an
  // unset axis; the clip flag has no part in measure, so a change of it alone passes false.
  const bool resized = box.has_child() != has_child_;
  clip_ = box.clips();
  has_child_ = box.has_child();
  mark_updated(resized);
}

void DecoratedBoxElement::read_style(const zss::ComputedStyle& style) {
  const zss::StyleFields& f = fields();
  // A side missing from the fields becomes 0 and does not keep its earlier value.
  padding_ = {f.padding_left.value_or(0), f.padding_top.value_or(0), f.padding_right.value_or(0),
              f.padding_bottom.value_or(0)};
  borders_ = resolve_borders(style, f);
}

void DecoratedBoxElement::apply_animation(const zss::ComputedStyle& style, const zss::StyleSheet& sheet) {
  zss::ElementAnimation::update(mutable_fields(), style, sheet);
}

widget::Element::Size DecoratedBoxElement::measure(const Constraints& c) {
  const zss::StyleFields& f = fields();
  const layout::SizeLimits limits = size_limits(c.available_width, c.available_height);
  const float width = box_axis(f.width, c.available_width, c.min_width, c.max_width, has_child_);
  const float height = box_axis(f.height, c.available_height, c.min_height, c.max_height, has_child_);
  // The limits also hold for a styled length: a height of 400 with a max-height of 20 measures 20.
  return store_size({limit(width, limits.min_width, limits.max_width),
                     limit(height, limits.min_height, limits.max_height)});
}

void DecoratedBoxElement::paint(render::display_list::DisplayList& list, const Rect&) {
  scopes_ = paint_chrome(list, bounds(), fields(), borders_, {.hovered = hovered_});
}

void DecoratedBoxElement::paint_overlay(render::display_list::DisplayList& list, const Rect&) {
  paint_chrome_overlay(list, bounds(), fields(), borders_, {.hovered = hovered_}, scopes_);
}

bool DecoratedBoxElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  const auto* move = event.as<widget::InputEvent::MouseMove>();
  if (!move) return false;
  const bool inside = hit_test(move->position.x, move->position.y);
  // Set ahead of the hover check, so a box without a hover style still shows its cursor, and on
  // each move inside, not just on entering.
  if (fields().cursor && inside) ctx.cursor = *fields().cursor;
  // Only a crossing of the edge goes further: the first move inside returns true, the next one
  // false. Without a hover style hovered_ is left as it is.
  if (!fields().hover_style || inside == hovered_) return false;
  hovered_ = inside;
  zss::set_interaction_state(mutable_fields(), {.hovered = hovered_});
  ctx.dirty |= widget::DIRTY_PAINT;
  return true;
}

bool DecoratedBoxElement::tick(std::chrono::nanoseconds elapsed) {
  // Seconds as a float: 16 ms gives 0.016.
  const float dt = std::chrono::duration<float>(elapsed).count();
  zss::StyleFields& f = mutable_fields();
  if (f.animation) f.animation->advance(dt);
  // Ticked in its own statement, after the keyframes have advanced, so that neither is skipped
  // when the other is still running.
  const bool transitions = f.transitions.tick(dt);
  return transitions || (f.animation && f.animation->is_running());
}

bool DecoratedBoxElement::is_animating() const {
  return !fields().transitions.active.empty() || (fields().animation && fields().animation->is_running());
}

bool DecoratedBoxElement::has_size_style() const {
  const zss::StyleFields& f = fields();
  return f.width || f.height || f.min_width || f.max_width || f.min_height || f.max_height;
}

layout::LayoutHint DecoratedBoxElement::layout_hint() const {
  const auto [left, top, right, bottom] = padding_;
  // One size or limit property is enough for the container hint; both hints carry the same insets
  // in the same order.
  if (has_size_style()) return layout::hint::Container{left, top, right, bottom};
  return layout::hint::Padding{left, top, right, bottom};
}

layout::SizeRequest DecoratedBoxElement::size_request(float available_width, float available_height) const {
  return size_request_of(fields(), available_width, available_height);
}

bool DecoratedBoxElement::clips_children() const {
  const auto overflow = fields().overflow;
  return clip_ || overflow == zss::Overflow::Hidden || overflow == zss::Overflow::Scroll;
}

std::array<float, 4> DecoratedBoxElement::clip_radii() const {
  // Four zeros when nothing is clipped. Otherwise percentages resolve against the current bounds,
  // and the corners run clockwise from the top left.
  if (!clips_children()) return {};
  const Rect b = bounds();
  const auto r = resolve_radii(fields(), b.width, b.height);
  return {r.top_left, r.top_right, r.bottom_right, r.bottom_left};
}

}  // namespace qelt2::widgets::containers
