/*
 * Keeps four insets, lets styled sides overwrite them, and derives both the layout hint and the
 * measured size from them.
 */
#include "qelt2/widgets/containers/padding.h"

#include <cmath>

namespace qelt2::widgets::containers {
namespace {

// The size of an unconstrained empty box besides its insets.
constexpr float kLeafWidth = 40;
constexpr float kLeafHeight = 20;
// Stands in for a missing maximum, so a larger minimum height is cut down to it plus the vertical
// insets.
constexpr float kUnboundedHeight = 40;

}  // namespace

std::unique_ptr<widget::Element> Padding::build() const { return std::make_unique<PaddingElement>(*this); }

void PaddingElement::update_from(const Padding& padding) {
  const auto hint = layout_hint();
  insets_ = padding.insets();
  clip_ = padding.clips();
  // The hint holds only the insets, so a changed clip flag alone passes false.
  mark_updated(layout_hint() != hint);
}

void PaddingElement::read_style(const zss::ComputedStyle&) {
  const zss::StyleFields& f = fields();
  // Same order as insets_, since the loop pairs them by index.
  const std::optional<float> sides[] = {f.padding_left, f.padding_right, f.padding_top, f.padding_bottom};
  for (std::size_t i = 0; i < 4; ++i) {
    if (sides[i]) insets_[i] = *sides[i];
  }
}

widget::Element::Size PaddingElement::measure(const Constraints& c) {
  const auto [left, right, top, bottom] = insets_;
  // With insets of 4 and no bounds this gives 48 wide, and 28 high below a limit of 48.
  const float width = std::isfinite(c.max_width) ? c.max_width : left + right + kLeafWidth;
  const float limit = std::isfinite(c.max_height) ? c.max_height : top + bottom + kUnboundedHeight;
  return store_size({width, std::fmin(limit, std::fmax(c.min_height, top + bottom + kLeafHeight))});
}

widget::tree::layout::LayoutHint PaddingElement::layout_hint() const {
  const auto [left, right, top, bottom] = insets_;
  return widget::tree::layout::hint::Padding{left, top, right, bottom};
}

}  // namespace qelt2::widgets::containers
