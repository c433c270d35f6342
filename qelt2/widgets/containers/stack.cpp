/*
 * Builds the Stack's element, passes clip changes on to it and sizes it as a leaf.
 */
#include "qelt2/widgets/containers/stack.h"

#include <cmath>

namespace qelt2::widgets::containers {
namespace {

constexpr float kLeafSide = 40;

}  // namespace

std::unique_ptr<widget::Element> Stack::build() const { return std::make_unique<StackElement>(clip_); }

void StackElement::update_from(const Stack& stack) {
  // Clipping is painting only.
  clip_ = stack.clips();
  mark_updated(false);
}

// Width fills a finite limit, but height stays at 40 unless the minimum is larger, and never
// exceeds the limit: a max of 100 gives 40, a max of 30 gives 30.
widget::Element::Size StackElement::measure(const Constraints& c) {
  const float width = std::isfinite(c.max_width) ? c.max_width : kLeafSide;
  const float limit = std::isfinite(c.max_height) ? c.max_height : kLeafSide;
  return store_size({width, std::fmin(limit, std::fmax(c.min_height, kLeafSide))});
}

}  // namespace qelt2::widgets::containers
