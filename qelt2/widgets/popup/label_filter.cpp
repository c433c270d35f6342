/*
 * Keeps the labels lower-cased in item order, so a position in lowered_ is the item's index and
 * matching needs one substring search per label.
 */
#include "qelt2/widgets/popup/label_filter.h"

#include "qelt2/core/unicode.h"

namespace qelt2::widgets::popup {

void LabelFilter::set_items(const std::vector<input::DropdownItem>& items) {
  // Also shrinks, so no label of a longer earlier list is left to match.
  lowered_.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) unicode::to_lower_into(items[i].label, lowered_[i]);
}

std::vector<std::size_t> LabelFilter::matching(std::string_view query) const {
  const std::string needle = unicode::to_lower(query);
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < lowered_.size(); ++i) {
    if (lowered_[i].find(needle) != std::string::npos) out.push_back(i);
  }
  return out;
}

}  // namespace qelt2::widgets::popup
