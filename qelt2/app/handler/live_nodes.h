#pragma once

#include <cstdint>

#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::app::handler {

// Calls `f` with every live node of the tree, in slot order.
template <class F>
void for_each_live_node(widget::tree::WidgetTree& tree, F&& f) {
  for (std::size_t slot = 0; slot < tree.nodes().slot_count(); ++slot) {
    if (widget::tree::Node* node = tree.nodes().at_slot(static_cast<std::uint32_t>(slot))) f(*node);
  }
}

}  // namespace qelt2::app::handler
