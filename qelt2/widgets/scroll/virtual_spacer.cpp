/*
 * Builds the spacer element, takes over a changed height and measures to the full width offered,
 * or to 0 when that is unbounded.
 */
#include "qelt2/widgets/scroll/virtual_spacer.h"

#include <cmath>

namespace qelt2::widgets::scroll {

std::unique_ptr<widget::Element> VirtualSpacer::build() const { return std::make_unique<VirtualSpacerElement>(height_); }

void VirtualSpacerElement::update_from(const VirtualSpacer& spacer) {
  // An equal height returns early, so layout is not marked dirty for nothing.
  if (spacer.height() == height_) return;
  height_ = spacer.height();
  mark_dirty(widget::DIRTY_LAYOUT);
}

widget::Element::Size VirtualSpacerElement::measure(const Constraints& c) {
  return store_size({std::isfinite(c.max_width) ? c.max_width : 0.0f, height_});
}

}  // namespace qelt2::widgets::scroll
