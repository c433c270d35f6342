#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "qelt2/core/node_id.h"

namespace qelt2::widget::tree {
class WidgetTree;
}

namespace qelt2::a11y {

// The nodes that Tab and Shift+Tab visit, in depth-first pre-order, and where the focus is.
class FocusOrder {
 public:

  // Appends the focusable nodes of the subtree: visible, with a focusable role, neither
  // disabled nor hidden. Invisible subtrees contribute nothing.
  void collect(widget::tree::WidgetTree& tree, NodeId id);
  // Collects the order again; the focus stays on its node, or is dropped when the node left.
  void refresh(widget::tree::WidgetTree& tree, NodeId root);
  std::optional<NodeId> current() const;
  // One step forward (backward), wrapping; none when the order is empty.
  std::optional<NodeId> focus_next();
  std::optional<NodeId> focus_prev();

  std::optional<std::size_t> current_index;
  std::vector<NodeId> order;
};

}  // namespace qelt2::a11y
