#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/tree/node.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree::layout {

// The slot of the parent's child i (by its id); none when the id names no node. The slot list
// answers when it agrees with the id, so walks seldom need the id map.
std::optional<std::uint32_t> child_slot(const WidgetTree& tree, const Node& parent, std::size_t i);

// The slot of the node's parent; none at the root or when the parent id names no node.
std::optional<std::uint32_t> parent_slot(const WidgetTree& tree, const Node& node);

// Nodes mounted one after the other sit in consecutive slots, the order the passes visit them
// in: visiting one slot starts loading the nodes 16 slots on, and the elements and child lists
// of those 8 slots on, so they have arrived by their visit. Elsewhere it only costs the loads.
void prefetch_ahead(const WidgetTree& tree, std::uint32_t slot);

// Asks the processor to start loading the children's elements, which the sibling loops of
// measure and placement then read one after the other: on a tree larger than the caches the
// loads overlap instead of waiting on each other.
void prefetch_child_elements(const WidgetTree& tree, const Node& parent);

// The size of the slot's last measure; 0 by 0 without one.
Size cached_size(const WidgetTree& tree, std::uint32_t slot);

}  // namespace qelt2::widget::tree::layout
