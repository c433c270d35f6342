#pragma once

#include <vector>

#include "qelt2/core/node_id.h"

namespace qelt2::widget::tree::layout {

// The nodes whose layout bit was raised since the last layout, in marking order (a node may
// appear twice, or after its removal). Elements write to it from mark_dirty, so a layout finds
// what changed without visiting every node. Shared with the elements, which may outlive a move
// of the tree.
struct DirtyLog {
  std::vector<NodeId> marked;
};

}  // namespace qelt2::widget::tree::layout
