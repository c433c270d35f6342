#pragma once

#include <cstdint>
#include <variant>

namespace qelt2::widget::tree::layout {

namespace hint {
struct Center {
  bool operator==(const Center&) const = default;
};
struct Stack {
  bool operator==(const Stack&) const = default;
};
struct Portal {
  std::uint8_t anchor = 0;
  float margin_a = 0;
  float margin_b = 0;
  bool operator==(const Portal&) const = default;
};
struct Tooltip {
  std::uint8_t position = 0;
  float gap = 0;
  float padding_l = 0;
  float padding_t = 0;
  float padding_r = 0;
  float padding_b = 0;
  bool operator==(const Tooltip&) const = default;
};
}  // namespace hint

// The layout kind a node applies to its children, with its parameters; copied into the node.
using LayoutHint = std::variant<hint::Center, hint::Stack, hint::Portal, hint::Tooltip>;

}  // namespace qelt2::widget::tree::layout
