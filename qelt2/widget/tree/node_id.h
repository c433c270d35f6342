#pragma once

#include <cstdint>

namespace qelt2::widget::tree {

// The id of a tree node, taken from the tree's counter at insertion and never reused.
using NodeId = std::uint64_t;

}  // namespace qelt2::widget::tree
