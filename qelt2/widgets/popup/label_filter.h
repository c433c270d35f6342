#pragma once

// Type-ahead filtering of item labels, ignoring case: the labels are lower-cased once per
// item list, so each keystroke costs one lower-casing of the query and a substring scan.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widgets/input/dropdown_item.h"

namespace qelt2::widgets::popup {

class LabelFilter {
 public:
  void set_items(const std::vector<input::DropdownItem>& items);
  // Indices, in item order, of the labels that contain the query; all of them for "".
  std::vector<std::size_t> matching(std::string_view query) const;

 private:
  std::vector<std::string> lowered_;
};

}  // namespace qelt2::widgets::popup
