/*
 * Collects the vertical spans of a scroll node's grandchildren, in tree order, and hands them to
 * its element. The grandchildren must be placed already, since their bounds are read as they
 * stand.
 */
#include <vector>

#include "qelt2/widget/tree/layout/children.h"
#include "qelt2/widget/tree/layout/position/kinds.h"
#include "qelt2/widget/tree/layout/row_span.h"

namespace qelt2::widget::tree::layout::position {

void place_scroll_rows(WidgetTree& tree, Node& node) {
  std::vector<RowSpan> rows;
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    const auto slot = child_slot(tree, node, i);
    if (!slot) continue;
    const Node& child = *tree.nodes().at_slot(*slot);
    for (std::size_t j = 0; j < child.children.size(); ++j) {
      const auto grand = child_slot(tree, child, j);
      if (!grand) continue;
      const Rect b = tree.nodes().at_slot(*grand)->element->bounds();
      rows.push_back({b.y, b.height});
    }
  }
  // With no grandchildren the element is not called, so this pass does not clear rows given to it
  // earlier.
  if (!rows.empty()) node.element->set_layout_data(std::move(rows));
}

}  // namespace qelt2::widget::tree::layout::position
