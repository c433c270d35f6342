#pragma once

// The element a widget builds, with the widget's style classes when it has any.

#include <memory>
#include <string>
#include <vector>

#include "qelt2/widget/element.h"

namespace qelt2::widgets::navigation {

template <class E>
std::unique_ptr<widget::Element> classed(std::unique_ptr<E> element, const std::vector<std::string>& classes) {
  if (!classes.empty()) element->set_classes(classes);
  return element;
}

}  // namespace qelt2::widgets::navigation
