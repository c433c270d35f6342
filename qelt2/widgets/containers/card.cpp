/*
 * Sizes and paints a padded panel around one child. read_style copies the background, the padding
 * and the first shadow's blur into the element, which keeps its earlier values where the style
 * sets none; measure, layout_hint and paint then work from these.
 */
#include "qelt2/widgets/containers/card.h"

#include <cmath>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/chrome.h"

namespace qelt2::widgets::containers {
namespace {

constexpr float kDefaultRadius = 12;
constexpr float kUnboundedContent = 100;
constexpr float kMinContentHeight = 20;
constexpr Color kShadow{0, 0, 0, 0.15f};

}  // namespace

std::unique_ptr<widget::Element> Card::build() const { return std::make_unique<CardElement>(); }

void CardElement::update_from(const Card&) {
  // No field of its own sizes it; a changed child marks itself, and the tree marks a new child list.
  mark_updated(false);
}

void CardElement::read_style(const zss::ComputedStyle&) {
  const zss::StyleFields& f = fields();
  if (f.background) color_ = *f.background;
  // Must match the order of padding_, as the loop copies by index.
  const std::optional<float> sides[] = {f.padding_left, f.padding_right, f.padding_top, f.padding_bottom};
  for (std::size_t i = 0; i < 4; ++i) {
    if (sides[i]) padding_[i] = *sides[i];
  }
  // Half the blur, because paint doubles it again: a blur of 16 gives an elevation of 8, then an
  // offset of 4 and a blur of 16.
  if (f.box_shadow && !f.box_shadow->empty()) elevation_ = f.box_shadow->front().blur / 2;
}

widget::Element::Size CardElement::measure(const Constraints& c) {
  const auto [left, right, top, bottom] = padding_;
  // Takes all the width offered; unbounded, it is 16 + 16 + 100 = 132 with the default padding.
  const float width = std::isfinite(c.max_width) ? c.max_width : left + right + kUnboundedContent;
  const float cap = std::isfinite(c.max_height) ? c.max_height : kUnboundedContent + top + bottom;
  // With the default padding and no limits the height is 16 + 16 + 20 = 52. The cap is applied
  // last, so it wins over a larger minimum.
  return store_size({width, std::fmin(std::fmax(c.min_height, top + bottom + kMinContentHeight), cap)});
}

void CardElement::paint(render::display_list::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const auto radii = fields().corner_radii ? resolve_radii(fields(), b.width, b.height)
                                           : render::display_list::CornerRadii::all(kDefaultRadius);
  const std::optional<DropShadow> shadow =
      elevation_ > 0 ? std::optional(DropShadow{.color = kShadow, .dy = elevation_ * 0.5f, .blur = elevation_ * 2})
                     : std::nullopt;
  paint_box(list, b, {.fill = fields().background.value_or(color_), .radii = radii, .shadow = shadow});
}

std::optional<widget::A11yInfo> CardElement::accessibility() const {
  widget::A11yInfo info;
  info.name = "Card";
  info.role = widget::A11yRole::Group;
  return info;
}

widget::tree::layout::LayoutHint CardElement::layout_hint() const {
  const auto [left, right, top, bottom] = padding_;
  // The hint is given left, top, right, bottom, unlike padding_, which keeps right before top.
  return widget::tree::layout::hint::Padding{left, top, right, bottom};
}

}  // namespace qelt2::widgets::containers
