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

// The size of the slot's last measure; 0 by 0 without one.
Size cached_size(const WidgetTree& tree, std::uint32_t slot);

}  // namespace qelt2::widget::tree::layout
