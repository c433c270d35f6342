#include "qelt2/widgets/containers/center.h"

#include <cmath>

namespace qelt2::widgets::containers {

std::unique_ptr<widget::Element> Center::build() const { return std::make_unique<CenterElement>(); }

void CenterElement::update_from(const Center&) {
  // No field of its own sizes it; a changed child marks itself, and the tree marks a new child list.
  mark_updated(false);
}

// The whole box; on an unbounded axis the minimum, so no infinite size enters the layout.
widget::Element::Size CenterElement::measure(const Constraints& c) {
  return store_size({std::isfinite(c.max_width) ? c.max_width : c.min_width,
                     std::isfinite(c.max_height) ? c.max_height : c.min_height});
}

}  // namespace qelt2::widgets::containers
