/*
 * Gives Row and Column their one shared element and answers the layout pass for it. An axis picks
 * between the two: it selects the kind of hint and the smallest leaf size. Style fields win over
 * the builder's values wherever both exist, and this is resolved on each call from the base values
 * that update_from maintains. Lengths are resolved in two ways: a size request may stay empty,
 * while a leaf measurement must come out as a number.
 */
#include "qelt2/widgets/containers/row_column.h"

#include <cmath>

#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::containers {
namespace {

namespace layout = widget::tree::layout;

// An unconstrained empty Column still shows 40 px.
constexpr float kColumnLeafMinimum = 40;

// Auto, and a percentage of an unbounded size, ask for nothing, so no infinite request reaches the
// layout. 50 percent of 300 asks for 150.
std::optional<float> request_of(LengthSpec spec, float available) {
  switch (spec.kind) {
    case LengthSpec::Kind::Px: return spec.value;
    case LengthSpec::Kind::Percent:
      if (!std::isfinite(available)) return std::nullopt;
      return spec.value * available / 100.0f;
    case LengthSpec::Kind::Auto: break;
  }
  return std::nullopt;
}

// Auto fills a finite max; without one it takes the larger of min and floor. Pixels are capped at
// max, so 500 in 300 gives 300. A percentage of an unbounded max gives 0, because infinity times a
// share would stay infinite.
float leaf_axis(LengthSpec spec, float min, float max, float floor) {
  float value = 0;
  switch (spec.kind) {
    case LengthSpec::Kind::Auto: return std::isfinite(max) ? max : std::fmax(min, floor);
    case LengthSpec::Kind::Px: value = std::fmin(spec.value, max); break;
    case LengthSpec::Kind::Percent:
      value = std::isfinite(max) ? std::fmin(spec.value * max / 100.0f, max) : 0.0f;
      break;
  }
  return std::isnan(value) ? max : value;
}

}  // namespace

LengthSpec length_spec_of(const std::optional<zss::StyleSize>& size, LengthSpec fallback) {
  return size ? SizeSpec::from_style(*size) : fallback;
}

std::unique_ptr<widget::Element> Row::build() const { return std::make_unique<LinearElement>(*this, Axis::Horizontal); }
std::unique_ptr<widget::Element> Column::build() const {
  return std::make_unique<LinearElement>(*this, Axis::Vertical);
}

// The tree hands an element values of its own widget type only, so a Row's element sees Rows.
void LinearElement::update_from(const LinearFields& linear) {
  // The old hint and sizes are taken before the fields are overwritten, since the comparison at
  // the end needs both states. An Auto size in the new widget leaves the earlier base size
  // standing. A change of clip_ alone does not count as a layout change.
  const auto hint = layout_hint();
  const LengthSpec width = base_width_;
  const LengthSpec height = base_height_;
  gap_ = linear.gap_;
  clip_ = linear.clip_;
  expand_ = linear.expand_;
  cross_align_ = linear.cross_align_;
  main_align_ = linear.main_align_;
  if (linear.width_.kind != LengthSpec::Kind::Auto) base_width_ = linear.width_;
  if (linear.height_.kind != LengthSpec::Kind::Auto) base_height_ = linear.height_;
  mark_updated(layout_hint() != hint || base_width_ != width || base_height_ != height);
}

void LinearElement::read_style(const zss::ComputedStyle&) {
  if (fields().gap) gap_ = *fields().gap;
}

LengthSpec LinearElement::width_spec() const { return length_spec_of(fields().width, base_width_); }
LengthSpec LinearElement::height_spec() const { return length_spec_of(fields().height, base_height_); }

widget::Element::Size LinearElement::measure(const Constraints& c) {
  // The floor serves both axes of a Column, not just its height; an unbounded Row with no minimum
  // shrinks to 0.
  const float floor = axis_ == Axis::Vertical ? kColumnLeafMinimum : 0;
  return store_size({leaf_axis(width_spec(), c.min_width, c.max_width, floor),
                     leaf_axis(height_spec(), c.min_height, c.max_height, floor)});
}

layout::LayoutHint LinearElement::layout_hint() const {
  const zss::StyleFields& f = fields();
  // The style is asked again here because update_from puts the builder's gap back into gap_; a
  // styled gap therefore outlasts an update.
  const float gap = f.gap.value_or(gap_);
  const float left = f.padding_left.value_or(0);
  const float top = f.padding_top.value_or(0);
  const float right = f.padding_right.value_or(0);
  const float bottom = f.padding_bottom.value_or(0);
  if (axis_ == Axis::Horizontal) return layout::hint::Row{gap, 0, cross_align_, main_align_, left, top, right, bottom};
  return layout::hint::Column{gap, cross_align_, main_align_, left, top, right, bottom, expand_};
}

// Each axis is resolved against its own available size, so one can be requested while the other is
// left open.
layout::SizeRequest LinearElement::size_request(float available_width, float available_height) const {
  return {request_of(width_spec(), available_width), request_of(height_spec(), available_height)};
}

}  // namespace qelt2::widgets::containers
