#pragma once

#include <cstddef>
#include <variant>

namespace qelt2::widget {

namespace child_hit {
struct None {};
struct ThisNode {};
struct Child {
  std::size_t index = 0;
};
}  // namespace child_hit

// The answer of a fast hit lookup: nothing, the node itself, or one of its children by index.
using ChildHit = std::variant<child_hit::None, child_hit::ThisNode, child_hit::Child>;

}  // namespace qelt2::widget
