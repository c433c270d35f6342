#pragma once

#include <cstdint>

namespace qelt2 {

// The id of a tree node, taken from the tree's counter at insertion and never reused.
using NodeId = std::uint64_t;

}  // namespace qelt2
