/*
 * Copies a divider's settings into its element, sizes the element from style and constraints, and
 * paints one rectangle. Along the bar, a styled length wins over the widget's own length, which
 * wins over the available space. Measuring and painting read the same thickness and spacing, so
 * the bar is offset by the room that measuring set aside.
 */
#include "qelt2/widgets/visual/divider.h"

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::visual {

std::unique_ptr<widget::Element> Divider::build() const { return std::make_unique<DividerElement>(*this); }

void DividerElement::take(const Divider& widget) {
  vertical_ = widget.vertical;
  length_ = widget.length;
  inset_ = widget.inset;
}

void DividerElement::update_from(const Divider& divider) {
  // The inset shortens the painted line only.
  const bool resized = divider.vertical != vertical_ || divider.length != length_;
  // Has to follow the comparison above, because it overwrites the old values.
  take(divider);
  mark_updated(resized);
}

widget::Element::Size DividerElement::measure(const Constraints& c) {
  // Spacing counts on both sides of the bar: thickness 1 with padding-left 8 gives 17.
  const float cross = thickness() + 2 * spacing();
  const auto styled_width = resolve_length(fields().width, c.max_width);
  const auto styled_height = resolve_length(fields().height, c.max_height);
  if (vertical_) {
    const float height = styled_height.value_or(length_.value_or(c.max_height));
    return store_size({at_most(styled_width.value_or(cross), c.max_width), at_most(height, c.max_height)});
  }
  const float width = styled_width.value_or(length_.value_or(c.max_width));
  return store_size({at_most(width, c.max_width), at_most(styled_height.value_or(cross), c.max_height)});
}

void DividerElement::paint(render::display_list::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const float t = thickness();
  const float inset = inset_;
  // The painted length comes from the bounds, not from length_: 300 wide with an inset of 16
  // paints 268 from x 16.
  const Rect bar = vertical_ ? Rect{b.x + spacing(), b.y + inset, t, b.height - 2 * inset}
                             : Rect{b.x + inset, b.y + spacing(), b.width - 2 * inset, t};
  list.push_rounded_rect(bar, fields().color.value_or(DEFAULT_DIVIDER), {});
}

std::optional<widget::A11yInfo> DividerElement::accessibility() const {
  widget::A11yInfo info;
  info.role = widget::A11yRole::Decoration;
  return info;
}

}  // namespace qelt2::widgets::visual
