#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qelt2::widget {

// Appends each White_Space-separated class of `text` that the list does not hold yet
// (case-sensitive), in order of first appearance.
void add_classes(std::vector<std::string>& classes, std::string_view text);

// The `class_` builder method of widget types that take style classes; the derived widget
// returns the list from its `classes()`.
template <class Self>
class WithClasses {
 public:
  Self&& class_(std::string_view text) && {
    add_classes(class_list_, text);
    return std::move(static_cast<Self&>(*this));
  }

 protected:
  std::vector<std::string> class_list_;
};

}  // namespace qelt2::widget
