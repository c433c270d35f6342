#include "qelt2/widgets/containers/flex.h"

#include <cmath>

namespace qelt2::widgets::containers {
namespace {

namespace layout = widget::tree::layout;

constexpr float kLeafHeight = 40;

}  // namespace

std::unique_ptr<widget::Element> Flex::build() const { return std::make_unique<FlexElement>(*this); }

void FlexElement::take(const Flex& widget) {
  gap_ = widget.gap_;
  vertical_ = widget.vertical_;
  wrap_ = widget.wrap_;
  align_items_ = widget.align_items_;
  justify_ = widget.justify_;
}

void FlexElement::update_from(const Flex& flex) {
  // Every field reaches layout through the hint alone.
  const auto hint = layout_hint();
  take(flex);
  mark_updated(layout_hint() != hint);
}

widget::Element::Size FlexElement::measure(const Constraints& c) {
  return store_size({c.max_width, std::fmin(c.max_height, std::fmax(c.min_height, kLeafHeight))});
}

// A styled gap wins over the widget's, on the first build and after every update alike.
layout::LayoutHint FlexElement::layout_hint() const {
  const zss::StyleFields& f = fields();
  const float gap = f.gap.value_or(gap_);
  if (wrap_) return layout::hint::Flex{gap, gap, justify_, align_items_};
  const float left = f.padding_left.value_or(0);
  const float top = f.padding_top.value_or(0);
  const float right = f.padding_right.value_or(0);
  const float bottom = f.padding_bottom.value_or(0);
  if (vertical_) return layout::hint::Column{gap, align_items_, justify_, left, top, right, bottom, false};
  // A horizontal line without wrapping ignores its alignment codes.
  return layout::hint::Row{gap, 0, layout::CrossAlign::Start, layout::MainAlign::Start, left, top, right, bottom};
}

}  // namespace qelt2::widgets::containers
