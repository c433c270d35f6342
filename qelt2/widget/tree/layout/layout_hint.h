#pragma once

#include <variant>

namespace qelt2::widget::tree::layout {

namespace hint {
struct Center {
  bool operator==(const Center&) const = default;
};
}  // namespace hint

// The layout kind a node applies to its children, with its parameters; copied into the node.
using LayoutHint = std::variant<hint::Center>;

}  // namespace qelt2::widget::tree::layout
